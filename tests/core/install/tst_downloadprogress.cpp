#include "install/DownloadProgressSession.h"

#include <QTest>

using Reports = QList<std::optional<double>>;

class TestDownloadProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void throttlesToPercentSteps() {
        Reports reports;
        DownloadProgressSession session([&reports](std::optional<double> f) { reports.append(f); });
        const qint64 total = 10 * 1000 * 1000;
        for (qint64 written = 1000; written <= total; written += 1000)
            session.bytesWritten(written, total);
        QCOMPARE(reports.size(), 101);
        QCOMPARE(reports.first(), std::optional<double>(0.0001));
        QCOMPARE(reports.last(), std::optional<double>(1.0));
        for (qsizetype i = 1; i < reports.size() - 1; ++i)
            QVERIFY(*reports[i] - *reports[i - 1] >= 0.01);
    }

    void alwaysReportsTheEnd() {
        Reports reports;
        DownloadProgressSession session([&reports](std::optional<double> f) { reports.append(f); });
        session.bytesWritten(995, 1000);
        session.bytesWritten(999, 1000);
        session.bytesWritten(1000, 1000);
        session.bytesWritten(1200, 1000); // more than announced still counts as the end
        QCOMPARE(reports, (Reports{0.995, 1.0, 1.0}));
    }

    void unknownSizeReportsEveryPiece() {
        Reports reports;
        DownloadProgressSession session([&reports](std::optional<double> f) { reports.append(f); });
        for (qint64 written = 1; written <= 5; ++written)
            session.bytesWritten(written * 100, -1);
        session.bytesWritten(600, 0);
        QCOMPARE(reports, Reports(6, std::nullopt));
    }

    void temporaryFileName() {
        const QString path = DownloadProgressSession::temporaryFilePath(QStringLiteral("/work/folder"));
        QVERIFY(
            QRegularExpression(
                QStringLiteral(
                    "^/work/folder/quorvane-dl-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.zip$"))
                .match(path)
                .hasMatch());
    }
};

QTEST_GUILESS_MAIN(TestDownloadProgress)
#include "tst_downloadprogress.moc"
