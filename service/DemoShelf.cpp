/*
 * Builds the starting apps and banners from two constant tables, turning their UTF-8 literals into
 * the QString values of ShelfApp and ShelfBanner. Both functions return a new list in table order
 * on every call and keep no state, so changes to one list do not show in the next. Each app also
 * goes through DemoPages::fill for its page details. Banners refer to their app by slug alone.
 */
#include "DemoShelf.h"

#include "DemoPages.h"

namespace {
// The rows are filled by position. The two numbers at the end stand next to each other, as do the
// two flags, so a swapped pair compiles without complaint.
struct AppRow {
    // Unique in the table, and the link to the other two: DemoPages finds the page by it and a
    // banner names its app by it. A renamed slug has to change in all three places.
    const char* slug;
    const char* name;
    const char* tagline;
    const char* category;
    // A banner repeats the accent of its app, so "#5B7CFA" appears both here and in the banner of
    // focus-flow. Change them together.
    const char* accent;
    const char* symbol;
    // Three numbers separated by dots. The release notes in DemoPages belong to this version.
    const char* version;
    // A percentage, 84 to 97 in the rated rows. The apps still to come have 0, as nobody has rated
    // them yet.
    int rating;
    // The rank, with 1 at the top; 0 means the app is not ranked. The ranks 1 to 10 are each used
    // once, so moving one app up means renumbering others.
    int trending;
    // False for daily-ledger, log-harbor and screen-ruler, the same apps that have no row in
    // DemoPages. Together they show how a client copes with an entry that has few details.
    bool icon;
    // Rows with this flag have a rating of 0 here, and empty notes and a size of 0 in DemoPages.
    // Releasing such an app means changing all of these together.
    bool comingSoon;
};

// Category words as the service sends them; the client maps them onto its five categories.
constexpr AppRow kApps[] = {
    {"focus-flow", "Focus Flow", "Deep-work sessions with gentle breaks", "productivity", "#5B7CFA", "timer", "2.3.1",
     96, 1, true, false},
    {"vault-keeper", "Vault Keeper", "Encrypted notes and files, offline first", "privacy", "#2EAD6B", "lock.fill",
     "4.1.0", 97, 2, true, false},
    {"pixel-forge", "Pixel Forge", "Layered image editing for quick fixes", "creative", "#FF5E8A", "paintbrush.fill",
     "5.2.0", 94, 3, true, false},
    {"quiet-inbox", "Quiet Inbox", "Batch your mail into calm daily digests", "productivity", "#3FB8AF", "tray.fill",
     "1.8.0", 92, 4, true, false},
    {"shell-deck", "Shell Deck", "A terminal dashboard for every project", "dev", "#4CC9F0", "terminal.fill", "3.4.0",
     95, 5, true, false},
    {"tracker-shield", "Tracker Shield", "See and block what apps phone home", "privacy", "#E0533D", "shield.fill",
     "2.0.4", 93, 6, true, false},
    {"prompt-pad", "Prompt Pad", "Organise, compare and test your prompts", "focus", "#B5179E", "sparkles", "1.3.0", 93,
     7, true, false},
    {"api-probe", "API Probe", "Send, save and replay HTTP requests", "dev", "#F72585", "network", "2.2.1", 92, 8, true,
     false},
    {"habit-loop", "Habit Loop", "Streaks that survive busy weeks", "productivity", "#06D6A0", "arrow.clockwise",
     "2.7.0", 91, 9, true, false},
    {"key-ring", "Key Ring", "Manage SSH and signing keys safely", "privacy", "#EF476F", "key.fill", "1.0.0", 90, 10,
     true, false},
    {"timebox", "Timebox", "Plan the day in honest blocks", "productivity", "#F28C38", "calendar", "3.0.2", 90, 0, true,
     false},
    {"daily-ledger", "Daily Ledger", "A journal that keeps itself tidy", "essentials", "#C9A227", "book.fill", "1.2.0",
     88, 0, false, false},
    {"clean-slate", "Clean Slate", "Scrub metadata from photos and documents", "privacy", "#8E6CEF", "wand.and.stars",
     "1.4.2", 89, 0, true, false},
    {"sound-sketch", "Sound Sketch", "Capture ideas as loops in seconds", "creative", "#FF9F1C", "waveform", "2.1.0",
     91, 0, true, false},
    {"storyboard", "Storyboard", "Plan videos shot by shot", "creative", "#7B61FF", "film.fill", "1.0.3", 87, 0, true,
     false},
    {"type-studio", "Type Studio", "Pair fonts and export style sheets", "education", "#D64550", "textformat", "1.6.0",
     85, 0, true, false},
    {"diff-lens", "Diff Lens", "Readable diffs for files and folders", "dev", "#43AA8B", "arrow.left.arrow.right",
     "1.9.0", 90, 0, true, false},
    {"log-harbor", "Log Harbor", "Tail and search local logs fast", "build", "#577590", "doc.text", "1.1.0", 86, 0,
     false, false},
    {"screen-ruler", "Screen Ruler", "Measure anything on screen", "dev", "#FFD166", "ruler", "1.2.3", 84, 0, false,
     false},
    {"summarize-it", "Summarize It", "Long reads, condensed on your desktop", "focus", "#3A86FF", "newspaper", "2.0.0",
     89, 0, true, false},
    {"caption-bot", "Caption Bot", "Subtitles for any video, offline", "creative", "#FB5607", "text.bubble", "1.5.1",
     88, 0, true, false},
    {"read-later", "Read Later", "Save articles, read them without distraction", "productivity", "#118AB2",
     "bookmark.fill", "3.1.0", 87, 0, true, false},
    {"mask-mail", "Mask Mail", "Disposable addresses for every sign-up", "privacy", "#00A3C4", "envelope.fill", "0.9.0",
     0, 0, true, true},
    {"palette-lab", "Palette Lab", "Colour schemes from any picture", "creative", "#FF70A6", "paintpalette.fill",
     "0.8.0", 0, 0, true, true},
    {"schema-sketch", "Schema Sketch", "Draw databases, export migrations", "dev", "#90BE6D", "server.rack", "0.5.0", 0,
     0, true, true},
    {"mind-map", "Mind Map", "Think in branches, export outlines", "productivity", "#9D4EDD", "brain", "0.7.0", 0, 0,
     true, true},
};

// One promoted app. The texts are written for the banner and not taken from the app row, so they
// do not follow changes made there.
struct BannerRow {
    // The slug of the app with "banner-" in front, which keeps it unique while each app has one
    // banner.
    const char* id;
    // Has to name a row of the app table; nothing here checks that it does.
    const char* slug;
    const char* headline;
    const char* subheadline;
    const char* featureTag;
    // Repeats the rating of the app as text: the 96 of focus-flow is "96% loved it" here. It is
    // empty for mask-mail, which has no rating.
    const char* ratingLabel;
    const char* accent;
    // Counts up from 1 in the order of the rows, so the list and the sort order agree.
    int sortOrder;
    // False for mask-mail, whose app is still to come and has nothing to install.
    bool showsInstall;
};

constexpr BannerRow kBanners[] = {
    {"banner-focus-flow", "focus-flow", "Make room for deep work", "Timed sessions, soft breaks and a quiet menu bar.",
     "Editor’s choice", "96% loved it", "#5B7CFA", 1, true},
    {"banner-vault-keeper", "vault-keeper", "Your secrets stay on your computer",
     "End-to-end encrypted notes and files, synced only when you say so.", "New version", "97% loved it", "#2EAD6B", 2,
     true},
    {"banner-pixel-forge", "pixel-forge", "Edit photos in layers, in seconds",
     "Masks, blends and non-destructive filters, without the weight.", "Trending in Create", "94% loved it", "#FF5E8A",
     3, true},
    {"banner-shell-deck", "shell-deck", "Every project, one terminal deck",
     "Pin sessions, watch builds and jump between repositories.", "For builders", "95% loved it", "#4CC9F0", 4, true},
    {"banner-prompt-pad", "prompt-pad", "Better prompts, side by side",
     "Keep a library of prompts and compare the answers they give.", "AI tools", "93% loved it", "#B5179E", 5, true},
    {"banner-mask-mail", "mask-mail", "One address per sign-up",
     "Mask Mail arrives soon: throwaway addresses that forward to you.", "Coming soon", "", "#00A3C4", 6, false},
};
} // namespace

QList<ShelfApp> DemoShelf::apps() {
    QList<ShelfApp> apps;
    for (const AppRow& row : kApps) {
        // A new object for each row, so an app without page details keeps the defaults of ShelfApp
        // and not the values of the app before it.
        ShelfApp app;
        app.slug = QString::fromUtf8(row.slug);
        app.name = QString::fromUtf8(row.name);
        app.tagline = QString::fromUtf8(row.tagline);
        app.category = QString::fromUtf8(row.category);
        app.accent = QString::fromUtf8(row.accent);
        app.iconSymbol = QString::fromUtf8(row.symbol);
        app.version = QString::fromUtf8(row.version);
        app.ratingPercent = row.rating;
        app.trendingRank = row.trending;
        app.hasIcon = row.icon;
        app.comingSoon = row.comingSoon;
        // Must follow the slug assignment, since fill finds the page by it.
        DemoPages::fill(app);
        apps.append(app);
    }
    return apps;
}

QList<ShelfBanner> DemoShelf::banners() {
    QList<ShelfBanner> banners;
    for (const BannerRow& row : kBanners) {
        ShelfBanner banner;
        banner.id = QString::fromUtf8(row.id);
        banner.slug = QString::fromUtf8(row.slug);
        banner.headline = QString::fromUtf8(row.headline);
        banner.subheadline = QString::fromUtf8(row.subheadline);
        // The conversion matters here: the curly apostrophe in "Editor’s choice" takes several
        // bytes in UTF-8.
        banner.featureTag = QString::fromUtf8(row.featureTag);
        banner.ratingLabel = QString::fromUtf8(row.ratingLabel);
        banner.accent = QString::fromUtf8(row.accent);
        banner.sortOrder = row.sortOrder;
        banner.showsInstall = row.showsInstall;
        banners.append(banner);
    }
    return banners;
}
