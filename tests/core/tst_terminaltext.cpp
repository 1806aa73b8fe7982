/*
 * Feeds strings with control, line-breaking and direction-changing characters through TerminalText
 * and ShownText and compares the results with tables. The two treat them differently:
 * TerminalText's plain forms put U+FFFD in place of a control, so the reader sees that something
 * stood there, while ShownText removes it without a trace. The JSON form loses nothing, because it
 * writes such characters as escapes that a parser turns back into the same text.
 */
#include "ShownText.h"
#include "TerminalText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <QTest>

// Text from outside on its way to a terminal.
class TestTerminalText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controlsReplaced_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("plainLines");
        const QString r(QChar::ReplacementCharacter);
        QTest::newRow("ordinary text") << u"Café · 😀 “x” – ok"_qs << u"Café · 😀 “x” – ok"_qs << u"Café · 😀 “x” – ok"_qs;
        QTest::newRow("escape sequence") << u"\x1b]0;title\x07"_qs << r + u"]0;title"_qs + r << r + u"]0;title"_qs + r;
        // Only the line feed survives in plainLines. The carriage return before it is still
        // replaced, so "\r\n" gives two replacement characters in plain, but one and a line break
        // in plainLines.
        QTest::newRow("line breaks") << u"a\r\nb\tc"_qs << u"a"_qs + r + r + u"b"_qs + r + u"c"_qs
                                     << u"a"_qs + r + u"\nb"_qs + r + u"c"_qs;
        QTest::newRow("NUL") << QString(QChar(0)) + u"x"_qs << r + u"x"_qs << r + u"x"_qs;
        QTest::newRow("DEL") << u"a\x7f"_qs << u"a"_qs + r << u"a"_qs + r;
        QTest::newRow("C1 controls") << u"\u0080\u009b2J\u009f"_qs << r + r + u"2J"_qs + r << r + r + u"2J"_qs + r;
        // These are dropped rather than replaced: nine go in, and no replacement character comes
        // out.
        QTest::newRow("direction overrides and isolates dropped")
            << u"\u202egnp.exe\u202a\u202b\u202c\u202d\u2066\u2067\u2068\u2069!"_qs << u"gnp.exe!"_qs << u"gnp.exe!"_qs;
        QTest::newRow("C1 and an override together")
            << u"1.0\u009b\u202e1"_qs << u"1.0"_qs + r + u"1"_qs << u"1.0"_qs + r + u"1"_qs;
        QTest::newRow("marks that are not controls stay")
            << u"a\u200e\u200fb"_qs << u"a\u200e\u200fb"_qs << u"a\u200e\u200fb"_qs;
        QTest::newRow("line and paragraph separators")
            << u"a\u2028b\u2029"_qs << u"a"_qs + r + u"b"_qs + r << u"a"_qs + r + u"b"_qs + r;
        QTest::newRow("just past the controls") << u"\u00a0\u00e9 "_qs << u"\u00a0\u00e9 "_qs << u"\u00a0\u00e9 "_qs;
    }

    void controlsReplaced() {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QFETCH(QString, plainLines);
        QCOMPARE(TerminalText::plain(text), plain);
        QCOMPARE(TerminalText::plainLines(text), plainLines);
    }

    // Names lose what could break or reorder them; texts of several lines keep their line feeds.
    void shownText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("lines");
        QTest::newRow("ordinary") << u"Café · 😀 “x”"_qs << u"Café · 😀 “x”"_qs << u"Café · 😀 “x”"_qs;
        QTest::newRow("override in a name")
            << u"Vault \u202eKeeper\u202c"_qs << u"Vault Keeper"_qs << u"Vault Keeper"_qs;
        QTest::newRow("isolates") << u"\u2066a\u2067b\u2068c\u2069"_qs << u"abc"_qs << u"abc"_qs;
        QTest::newRow("C0, DEL and C1") << u"a\x1b[2J\x7f\u009b\u0085b"_qs << u"a[2Jb"_qs << u"a[2Jb"_qs;
        // Nothing is put in place of a removed break, so "a\nb" closes up to "ab" in line. In
        // lines only the line feed stays; the carriage return, tab and both Unicode separators go
        // there too.
        QTest::newRow("line breaks") << u"a\nb\r\tc\u2028d\u2029"_qs << u"abcd"_qs << u"a\nbcd"_qs;
        QTest::newRow("marks stay") << u"a\u200e\u200fb\u00a0"_qs << u"a\u200e\u200fb\u00a0"_qs
                                    << u"a\u200e\u200fb\u00a0"_qs;
    }

    void shownText() {
        QFETCH(QString, text);
        // QTEST fetches the expected value from the named column itself, so only the input needs a
        // QFETCH.
        QTEST(ShownText::line(text), "line");
        QTEST(ShownText::lines(text), "lines");
    }

    // --json output to a terminal: the same text for a JSON reader, no raw control on the screen.
    void json_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("ordinary") << u"Café “x” 😀"_qs << QByteArray("\"Café “x” 😀\"");
        QTest::newRow("C0 (escaped by the writer)") << u"a\x1b\nb"_qs << QByteArray(R"("a\u001b\nb")");
        QTest::newRow("DEL and C1") << u"a\x7f\u009b\u0085"_qs << QByteArray(R"("a\u007f\u009b\u0085")");
        QTest::newRow("separators and overrides")
            << u"\u2028\u2029\u202a\u202e\u2066\u2069"_qs << QByteArray(R"("\u2028\u2029\u202a\u202e\u2066\u2069")");
        QTest::newRow("escaped backslash before a u stays as it was") << u"\\u202e"_qs << QByteArray(R"("\\u202e")");
    }

    void json() {
        QFETCH(QString, text);
        QFETCH(QByteArray, written);
        // A JSON document needs an array or object at its top, hence the one-element array; the
        // check below therefore looks for the string within the output.
        const QJsonDocument document(QJsonArray{text});
        const QByteArray output = TerminalText::json(document);
        QVERIFY2(output.contains(written), output.constData());
        // Only DEL can be checked byte by byte. The values 0x80 to 0x9F also occur inside ordinary
        // UTF-8 (😀 is F0 9F 98 80), so C1 controls are left to the expected text above.
        for (const char byte : output)
            QVERIFY(static_cast<unsigned char>(byte) != 0x7F);
        // Read back, it is the text unchanged.
        QCOMPARE(QJsonDocument::fromJson(output).array().first().toString(), text);
    }
};

QTEST_GUILESS_MAIN(TestTerminalText)
#include "tst_terminaltext.moc"
