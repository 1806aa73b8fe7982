/*
 * Turns a fixed table of literals into catalog records, keeping the order of the rows. Each row
 * becomes one CatalogApp inside build(), which gives the fields that have no column the same value
 * for every app and derives the trending rank from the row's position. apps() runs build() on its
 * first call and hands out that same list from then on, so callers share one read-only copy.
 */
#include "SampleCatalog.h"

namespace {
// One row of the table in build(). Rows are initialised by position, so a field inserted or moved
// here shifts the meaning of the literals after it in every row.
struct Sample {
    const char16_t* id;
    const char16_t* name;
    const char16_t* tagline;
    int rating;
    AppCategory category;
    const char16_t* symbol;
    Rgba light;
    Rgba dark;
    // The defaults let a row stop after its two colours: the first four rows carry these texts,
    // the other nine end early and get null.
    const char16_t* eyebrow = nullptr;
    const char16_t* headline = nullptr;
    const char16_t* caption = nullptr;
};

// Keeps "no text" apart from "empty text": a null pointer gives an absent value, while u"" would
// give a present, empty string.
std::optional<QString> text(const char16_t* value) {
    return value ? std::optional<QString>(QString::fromUtf16(value)) : std::nullopt;
}

QList<CatalogApp> build() {
    // clang-format off
    const Sample samples[] = {
        {u"tidewater", u"Tidewater", u"Deep-work sessions that ebb and flow with you", 96, AppCategory::focus, u"timer",
         {0.30, 0.78, 0.86, 1}, {0.10, 0.36, 0.52, 1},
         u"FOCUS, REIMAGINED", u"Work in calm, unbroken tides", u"Sessions, breaks and a gentle wind-down, all in one place —"},
        {u"lumenvault", u"Lumenvault", u"Encrypted notes and files that stay yours", 94, AppCategory::privacy, u"lock.shield",
         {0.55, 0.46, 0.98, 1}, {0.27, 0.18, 0.62, 1},
         u"PRIVATE BY DESIGN", u"Your secrets, sealed on your desk", u"End-to-end encrypted vaults with nothing in the cloud —"},
        {u"brushline", u"Brushline", u"A painting studio for crisp vector strokes", 92, AppCategory::create, u"paintbrush.pointed",
         {0.98, 0.56, 0.42, 1}, {0.70, 0.24, 0.30, 1},
         u"NEW IN CREATE", u"Sketch it once, scale it forever", u"Pressure-aware brushes on an infinite canvas —"},
        {u"forgeshell", u"Forgeshell", u"A terminal that remembers what you ran", 95, AppCategory::build, u"hammer",
         {0.42, 0.86, 0.54, 1}, {0.12, 0.48, 0.32, 1},
         u"FOR BUILDERS", u"Every command, one search away", u"Session history, snippets and split panes —"},
        {u"quietdesk", u"Quietdesk", u"Silence notifications while you concentrate", 91, AppCategory::focus, u"bell.slash",
         {0.96, 0.78, 0.36, 1}, {0.72, 0.44, 0.12, 1}},
        {u"shieldwall", u"Shieldwall", u"See and block what your apps send out", 93, AppCategory::privacy, u"network.badge.shield.half.filled",
         {0.36, 0.62, 0.98, 1}, {0.14, 0.30, 0.66, 1}},
        {u"tallymark", u"Tallymark", u"Habits and streaks in your menu bar", 90, AppCategory::focus, u"checklist",
         {0.98, 0.44, 0.58, 1}, {0.64, 0.16, 0.34, 1}},
        {u"framegrab", u"Framegrab", u"Screenshots and clips, annotated in seconds", 89, AppCategory::create, u"camera.viewfinder",
         {0.44, 0.90, 0.90, 1}, {0.12, 0.50, 0.56, 1}},
        {u"pipewright", u"Pipewright", u"Build pipelines you can watch run", 94, AppCategory::build, u"shippingbox",
         {0.78, 0.62, 0.98, 1}, {0.40, 0.26, 0.70, 1}},
        {u"promptsmith", u"Promptsmith", u"Draft, test and keep your best prompts", 97, AppCategory::aiTools, u"sparkles",
         {0.62, 0.52, 1.00, 1}, {0.30, 0.20, 0.72, 1}},
        {u"passkeyring", u"Passkeyring", u"Passwords and passkeys, kept local", 98, AppCategory::privacy, u"key.fill",
         {0.98, 0.84, 0.40, 1}, {0.66, 0.50, 0.10, 1}},
        {u"daybreak", u"Daybreak", u"Plan tomorrow before today ends", 92, AppCategory::focus, u"sunrise.fill",
         {0.99, 0.66, 0.36, 1}, {0.78, 0.32, 0.20, 1}},
        {u"inkwell", u"Inkwell", u"Distraction-free writing with live typography", 93, AppCategory::create, u"pencil.and.outline",
         {0.70, 0.74, 0.82, 1}, {0.32, 0.36, 0.46, 1}},
    };
    // clang-format on

    QList<CatalogApp> apps;
    // Raised before it is compared, so it counts from 1: "passkeyring" gets rank 11, while
    // "daybreak" (12) and "inkwell" (13) are given none. Reordering the rows therefore changes the
    // ranks.
    int rank = 0;
    for (const Sample& sample : samples) {
        CatalogApp app;
        app.id = QString::fromUtf16(sample.id);
        app.name = QString::fromUtf16(sample.name);
        app.tagline = QString::fromUtf16(sample.tagline);
        app.ratingPercent = sample.rating;
        app.category = sample.category;
        app.platform = QStringLiteral("Linux");
        app.iconSymbol = QString::fromUtf16(sample.symbol);
        app.iconColors = {sample.light, sample.dark};
        app.heroEyebrow = text(sample.eyebrow);
        app.heroHeadline = text(sample.headline);
        app.heroCaption = text(sample.caption);
        // The first eleven are trending, in list order.
        if (++rank <= 11)
            app.trendingRank = rank;
        // Set alike for every sample; the table has no column for either flag.
        app.bannerShowsInstall = true;
        app.comingSoon = true;
        apps.append(app);
    }
    return apps;
}
} // namespace

const QList<CatalogApp>& SampleCatalog::apps() {
    // Built on the first call, and only once even if several threads arrive together, as C++
    // guarantees for local statics. The reference stays valid until static objects are destroyed
    // at exit.
    static const QList<CatalogApp> apps = build();
    return apps;
}
