/*
 * Translates symbol names such as "magnifyingglass" into characters of the Material Icons font. A
 * caller passes a name to glyph(), which looks it up in the table from entries() and returns a
 * one-character string; that text shows the icon only when drawn in the family named by
 * fontFamily(). The table is built once, on first use, and is only read afterwards. Unknown names
 * give an empty string, so callers can tell that there is no icon.
 */
#include "SymbolTable.h"

#include <utility>

// The family and the code points belong together: the numbers in entries() lie in Unicode's
// private use area, where each font assigns its own pictures. Changing the family without changing
// the table would show wrong icons or empty boxes.
QString SymbolTable::fontFamily() {
    return QStringLiteral("Material Icons");
}

// Returns a reference to a function-local static, so it stays valid for later calls and nothing is
// copied. C++ runs the initialising lambda exactly once, even when several threads make the first
// call together. The table is const after that, which lets concurrent lookups go without a lock.
const QHash<QString, char32_t>& SymbolTable::entries() {
    // clang-format off
    static const QHash<QString, char32_t> table = [] {
        // Plain pairs keep the rows compact; this array is dropped once the hash is filled.
        // Several names may share one code point, as "lock" and "lock.fill" both map to 0xe897,
        // while "heart" (0xe87e) and "heart.fill" (0xe87d) differ. A variant is never derived from
        // its base name: "timer" has a row and "timer.fill" has none, so the latter is not found.
        // Each spelling that should work needs a row of its own.
        const std::pair<const char*, char32_t> rows[] = {
            // Screens, buttons and notifications.
            {"app.fill", 0xe5c3},                     // apps
            {"arrow.down.circle", 0xf181},            // arrow_circle_down
            {"arrow.down.circle.fill", 0xf000},       // download_for_offline
            {"arrow.right", 0xe5c8},                  // arrow_forward
            {"arrow.triangle.2.circlepath", 0xe627},  // sync
            {"arrow.up.forward.app.fill", 0xe89e},    // open_in_new
            {"bell", 0xe7f5},                         // notifications_none
            {"bell.badge", 0xe7f7},                   // notifications_active
            {"bell.fill", 0xe7f4},                    // notifications
            {"checkmark.seal.fill", 0xef76},          // verified
            {"chevron.left", 0xe5cb},
            {"chevron.right", 0xe5cc},
            {"clock.fill", 0xe8b5},                   // schedule
            {"magnifyingglass", 0xe8b6},              // search
            {"person.crop.circle", 0xe853},           // account_circle
            {"rectangle.stack.fill", 0xe8eb},         // view_carousel
            {"sparkle", 0xe65f},                      // auto_awesome
            {"sparkles", 0xe65f},                     // auto_awesome
            {"square.grid.2x2", 0xe9b0},              // grid_view
            {"xmark", 0xe5cd},                        // close
            {"sidebar.left", 0xe5d2},                 // menu
            {"xmark.circle.fill", 0xe5c9},            // cancel
            // Categories.
            {"target", 0xe8e1},                       // track_changes
            {"lock.shield", 0xe32a},                  // security
            {"paintbrush.pointed", 0xe3ae},           // brush
            {"hammer", 0xe869},                       // build
            // Common app symbols a shelf document may send.
            {"app", 0xe5c3}, {"apps", 0xe5c3},
            {"timer", 0xe425}, {"stopwatch", 0xe425}, {"hourglass", 0xe88b},
            {"clock", 0xe8b5}, {"alarm", 0xe855}, {"calendar", 0xe935},
            {"bell.slash", 0xe7f6}, {"bell.slash.fill", 0xe7f6},
            {"lock", 0xe897}, {"lock.fill", 0xe897}, {"lock.open", 0xe898}, {"lock.open.fill", 0xe898},
            {"shield", 0xe9e0}, {"shield.fill", 0xe9e0}, {"shield.lefthalf.filled", 0xe9e0},
            {"checkmark.shield", 0xf013}, {"checkmark.shield.fill", 0xf013},
            {"network.badge.shield.half.filled", 0xe62f}, // vpn_lock
            {"key", 0xe73c}, {"key.fill", 0xe73c}, {"key.horizontal", 0xe73c},
            {"eye", 0xe8f4}, {"eye.fill", 0xe8f4}, {"eye.slash", 0xe8f5}, {"eye.slash.fill", 0xe8f5},
            {"touchid", 0xe90d}, {"hand.raised", 0xf0dc}, {"hand.raised.fill", 0xf0dc},
            {"checklist", 0xe6b1}, {"list.bullet", 0xe896}, {"checkmark", 0xe876},
            {"checkmark.circle", 0xe86c}, {"checkmark.circle.fill", 0xe86c},
            {"camera", 0xe412}, {"camera.fill", 0xe412}, {"camera.viewfinder", 0xf056},
            {"photo", 0xe3f4}, {"photo.fill", 0xe3f4}, {"photo.on.rectangle", 0xe413},
            {"video", 0xe04b}, {"video.fill", 0xe04b}, {"film", 0xe02c}, {"film.fill", 0xe02c},
            {"mic", 0xe029}, {"mic.fill", 0xe029}, {"headphones", 0xf01f}, {"music.note", 0xe405},
            {"music.note.list", 0xe03d}, {"waveform", 0xe1b8}, {"radio", 0xe03e},
            {"shippingbox", 0xe1a1}, {"shippingbox.fill", 0xe1a1}, {"archivebox", 0xe149},
            {"archivebox.fill", 0xe149},
            {"sunrise", 0xe1c6}, {"sunrise.fill", 0xe1c6}, {"sun.max", 0xe430}, {"sun.max.fill", 0xe430},
            {"moon", 0xe51c}, {"moon.fill", 0xe51c}, {"moon.stars", 0xf03d}, {"moon.stars.fill", 0xf03d},
            {"pencil", 0xe3c9}, {"pencil.and.outline", 0xe745}, {"square.and.pencil", 0xe745},
            {"highlighter", 0xe746}, {"paintbrush", 0xe3ae}, {"paintbrush.fill", 0xe3ae},
            {"paintpalette", 0xe40a}, {"paintpalette.fill", 0xe40a}, {"eyedropper", 0xe3b8},
            {"wand.and.stars", 0xe663}, {"scissors", 0xe14e}, {"crop", 0xe3be}, {"textformat", 0xe262},
            {"hammer.fill", 0xe869}, {"wrench", 0xe869}, {"wrench.and.screwdriver", 0xf10b},
            {"wrench.and.screwdriver.fill", 0xf10b}, {"terminal", 0xeb8e}, {"terminal.fill", 0xeb8e},
            {"chevron.left.forwardslash.chevron.right", 0xe86f}, {"curlybraces", 0xead3},
            {"ladybug", 0xe868}, {"ladybug.fill", 0xe868}, {"cpu", 0xe322}, {"memorychip", 0xe322},
            {"server.rack", 0xe875}, {"externaldrive", 0xe1db}, {"internaldrive", 0xe1db},
            {"brain", 0xea4a}, {"brain.head.profile", 0xea4a}, {"cpu.fill", 0xe322},
            {"wand.and.rays", 0xe663}, {"atom", 0xea4b}, {"puzzlepiece", 0xe87b}, {"puzzlepiece.fill", 0xe87b},
            {"bolt", 0xea0b}, {"bolt.fill", 0xea0b}, {"flame", 0xea35}, {"leaf", 0xea35}, {"leaf.fill", 0xea35},
            {"star", 0xe838}, {"star.fill", 0xe838}, {"heart", 0xe87e}, {"heart.fill", 0xe87d},
            {"bookmark", 0xe866}, {"bookmark.fill", 0xe866}, {"flag", 0xe153}, {"flag.fill", 0xe153},
            {"book", 0xe865}, {"book.fill", 0xe865}, {"books.vertical", 0xe02f}, {"graduationcap", 0xe80c},
            {"graduationcap.fill", 0xe80c}, {"doc", 0xe873}, {"doc.fill", 0xe873}, {"doc.text", 0xe873},
            {"doc.text.fill", 0xe873}, {"note.text", 0xe06f}, {"newspaper", 0xeb81}, {"newspaper.fill", 0xeb81},
            {"folder", 0xe2c7}, {"folder.fill", 0xe2c7}, {"tray", 0xe156}, {"tray.fill", 0xe156},
            {"envelope", 0xe158}, {"envelope.fill", 0xe158}, {"paperplane", 0xe163}, {"paperplane.fill", 0xe163},
            {"bubble.left", 0xe0b7}, {"bubble.left.fill", 0xe0b7}, {"bubble.left.and.bubble.right", 0xe0bf},
            {"bubble.left.and.bubble.right.fill", 0xe0bf}, {"person", 0xe7fd}, {"person.fill", 0xe7fd},
            {"person.2", 0xe7ef}, {"person.2.fill", 0xe7ef}, {"person.circle", 0xe853},
            {"globe", 0xe894}, {"network", 0xe9f4}, {"wifi", 0xe63e}, {"antenna.radiowaves.left.and.right", 0xf048},
            {"link", 0xe157}, {"paperclip", 0xe226}, {"cloud", 0xe2bd}, {"cloud.fill", 0xe2bd},
            {"icloud", 0xe2bd}, {"arrow.down.to.line", 0xf090}, {"square.and.arrow.down", 0xf090},
            {"square.and.arrow.up", 0xf09b}, {"arrow.clockwise", 0xe5d5}, {"arrow.left.arrow.right", 0xe8d4},
            {"gear", 0xe8b8}, {"gearshape", 0xe8b8}, {"gearshape.fill", 0xe8b8}, {"slider.horizontal.3", 0xe429},
            {"line.3.horizontal.decrease", 0xe152}, {"house", 0xe88a}, {"house.fill", 0xe88a},
            {"map", 0xe55b}, {"map.fill", 0xe55b}, {"mappin", 0xe55f}, {"location", 0xe55f},
            {"speedometer", 0xe9e4}, {"gauge", 0xe9e4}, {"chart.bar", 0xef3e}, {"chart.bar.fill", 0xef3e},
            {"chart.line.uptrend.xyaxis", 0xf092}, {"chart.pie", 0xef3e}, {"function", 0xe24a},
            {"plusminus", 0xea5f}, {"keyboard", 0xe312}, {"computermouse", 0xe323}, {"desktopcomputer", 0xe30b},
            {"laptopcomputer", 0xe31e}, {"iphone", 0xe325}, {"display", 0xe30a}, {"tv", 0xe333},
            {"gamecontroller", 0xea28}, {"gamecontroller.fill", 0xea28},
            {"cart", 0xe8cc}, {"cart.fill", 0xe8cc}, {"tag", 0xf05b}, {"tag.fill", 0xf05b},
            {"creditcard", 0xef63}, {"creditcard.fill", 0xef63}, {"wallet.pass", 0xe850},
            {"airplane", 0xe539}, {"car", 0xe531}, {"car.fill", 0xe531}, {"pawprint", 0xe91d},
            {"pawprint.fill", 0xe91d}, {"cup.and.saucer", 0xe541}, {"fork.knife", 0xe56c},
            {"drop", 0xe798}, {"drop.fill", 0xe798}, {"figure.walk", 0xea78}, {"figure.mind.and.body", 0xea78},
            {"dumbbell", 0xeb43}, {"face.smiling", 0xea22}, {"hand.thumbsup", 0xe8dc},
            {"circle.lefthalf.filled", 0xeb37}, {"square.stack.3d.up", 0xe53b}, {"square.stack.3d.up.fill", 0xe53b},
            {"rectangle.3.group", 0xe871}, {"square.grid.3x3", 0xe9b0}, {"rocket", 0xeb9b},
            {"info.circle", 0xe88e}, {"questionmark.circle", 0xe887}, {"exclamationmark.triangle", 0xe002},
            {"exclamationmark.triangle.fill", 0xe002}, {"trash", 0xe872}, {"plus", 0xe145}, {"minus", 0xe15b},
            {"ellipsis", 0xe5d3}, {"play", 0xe037}, {"play.fill", 0xe037}, {"pause", 0xe034},
            {"pause.fill", 0xe034}, {"stop", 0xe047}, {"stop.fill", 0xe047}, {"printer", 0xe8ad},
            {"ruler", 0xe41c}, {"building.columns", 0xea3b}, {"cube", 0xe1a1}, {"cube.fill", 0xe1a1},
            {"globe.americas", 0xe80b}, {"character.book.closed", 0xe8e2}, {"text.bubble", 0xe8af},
        };
        QHash<QString, char32_t> map;
        // The names are plain ASCII, so fromLatin1 converts them exactly. insert() replaces the
        // value of an existing key, so if a name were listed twice the later row would win without
        // any message.
        for (const auto& [name, codePoint] : rows)
            map.insert(QString::fromLatin1(name), codePoint);
        return map;
    }();
    // clang-format on
    return table;
}

// The match is exact and case-sensitive, with no trimming and no fallback icon. For example "star"
// finds 0xe838 and returns the string holding U+E838, while "Star" or an empty name returns an
// empty string.
QString SymbolTable::glyph(const QString& symbolName) {
    const auto it = entries().constFind(symbolName);
    // A missing name is handled before any value is read. Taking a default value of 0 instead
    // would produce a string holding one null character, which is not empty and would pass a
    // caller's isEmpty() test.
    if (it == entries().cend())
        return {};
    // A local copy gives fromUcs4 an address to read from, as an array of one element.
    const char32_t codePoint = it.value();
    // The length 1 is required: by default fromUcs4 reads until a zero element, and a single
    // variable has none after it. The listed code points all fit in four hexadecimal digits, so
    // the result is one UTF-16 unit; a larger one would become a surrogate pair, which fromUcs4
    // also handles.
    return QString::fromUcs4(&codePoint, 1);
}
