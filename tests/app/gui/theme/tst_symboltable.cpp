/*
 * Checks that the symbol table and the installed icon font agree, from both sides. One test starts
 * from the names the interface uses and looks each up in the table; another starts from the table
 * and asks the font for each character. A name added to the interface has to be added to the list
 * here too, or it goes unchecked.
 */
#include "gui/theme/SymbolTable.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QTest>

// Keeps no state: the table and the font database are read through static calls, so the tests can
// run in any order.
class TestSymbolTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without the family the other font checks would have nothing real to look at.
    void iconFontIsInstalled() { QVERIFY(QFontDatabase::families().contains(SymbolTable::fontFamily())); }

    void everyNamedSymbolHasAGlyph_data() {
        QTest::addColumn<QString>("symbol");
        // Every symbol the screens, categories and notifications name.
        for (const char* name : {"app.fill",
                                 "arrow.down.circle",
                                 "arrow.down.circle.fill",
                                 "arrow.right",
                                 "arrow.triangle.2.circlepath",
                                 "arrow.up.forward.app.fill",
                                 "bell",
                                 "bell.badge",
                                 "bell.fill",
                                 "checkmark.seal.fill",
                                 "chevron.left",
                                 "chevron.right",
                                 "clock.fill",
                                 "hammer",
                                 "lock.shield",
                                 "magnifyingglass",
                                 "paintbrush.pointed",
                                 "person.crop.circle",
                                 "rectangle.stack.fill",
                                 "sparkle",
                                 "sparkles",
                                 "square.grid.2x2",
                                 "target",
                                 "xmark",
                                 "xmark.circle.fill"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyNamedSymbolHasAGlyph() {
        QFETCH(QString, symbol);
        // Checked first, so that a missing name is reported as such and not as a wrong length.
        QVERIFY2(SymbolTable::entries().contains(symbol), "not in the table");
        // Exactly one UTF-16 unit: a character outside the basic plane would take two and fail.
        QCOMPARE(SymbolTable::glyph(symbol).size(), 1);
    }

    void everyEntryIsInTheFont() {
        const QRawFont font = QRawFont::fromFont(QFont(SymbolTable::fontFamily()));
        QVERIFY(font.isValid());
        // Qt may substitute another font for one it lacks, so the family is compared before its
        // characters are trusted.
        QCOMPARE(font.familyName(), SymbolTable::fontFamily());
        // Begin and end come from two calls, so entries() must hand out the same container each
        // time.
        for (auto it = SymbolTable::entries().cbegin(); it != SymbolTable::entries().cend(); ++it)
            QVERIFY2(font.supportsCharacter(it.value()), qPrintable(it.key()));
    }

    void unknownNameDrawsNothing() {
        // QString() equals any empty string here, so null and empty results both pass.
        QCOMPARE(SymbolTable::glyph(QStringLiteral("no.such.symbol")), QString());
        QCOMPARE(SymbolTable::glyph(QString()), QString());
    }
};

// The font database needs a QGuiApplication, which the guiless main does not create.
QTEST_MAIN(TestSymbolTable)
#include "tst_symboltable.moc"
