/*
 * Runs each text through both TerminalText::plain and TerminalText::plainLines and compares the
 * results with the row's two expected columns. They differ only in the row with line breaks.
 */
#include "TerminalText.h"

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
        // Only the control characters at both ends are replaced; the printable rest of the
        // sequence stays as ordinary text.
        QTest::newRow("escape sequence") << u"\x1b]0;title\x07"_qs << r + u"]0;title"_qs + r << r + u"]0;title"_qs + r;
        // plain() replaces the CR, the LF and the tab one by one; plainLines() keeps the LF alone.
        QTest::newRow("line breaks") << u"a\r\nb\tc"_qs << u"a"_qs + r + r + u"b"_qs + r + u"c"_qs
                                     << u"a"_qs + r + u"\nb"_qs + r + u"c"_qs;
        QTest::newRow("NUL") << QString(QChar(0)) + u"x"_qs << r + u"x"_qs << r + u"x"_qs;
        QTest::newRow("DEL") << u"a\x7f"_qs << u"a"_qs + r << u"a"_qs + r;
        QTest::newRow("C1 controls") << u"\u0080\u009b2J\u009f"_qs << r + r + u"2J"_qs + r << r + r + u"2J"_qs + r;
        // All nine characters vanish without a replacement character, unlike the controls above.
        QTest::newRow("direction overrides and isolates dropped")
            << u"\u202egnp.exe\u202a\u202b\u202c\u202d\u2066\u2067\u2068\u2069!"_qs << u"gnp.exe!"_qs << u"gnp.exe!"_qs;
        QTest::newRow("C1 and an override together")
            << u"1.0\u009b\u202e1"_qs << u"1.0"_qs + r + u"1"_qs << u"1.0"_qs + r + u"1"_qs;
        QTest::newRow("marks that are not controls stay")
            << u"a\u200e\u200fb\u2029"_qs << u"a\u200e\u200fb\u2029"_qs << u"a\u200e\u200fb\u2029"_qs;
        // The C1 range ends at U+009F, so U+00A0 is the first character that must stay.
        QTest::newRow("just past the controls") << u"\u00a0\u00e9 "_qs << u"\u00a0\u00e9 "_qs << u"\u00a0\u00e9 "_qs;
    }

    void controlsReplaced() {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QFETCH(QString, plainLines);
        QCOMPARE(TerminalText::plain(text), plain);
        QCOMPARE(TerminalText::plainLines(text), plainLines);
    }
};

QTEST_GUILESS_MAIN(TestTerminalText)
#include "tst_terminaltext.moc"
