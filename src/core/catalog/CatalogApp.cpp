/*
 * Derives what a page shows from a CatalogApp's raw fields: image addresses, the size text, and
 * long texts split into blocks. paragraphs() and lines() differ in how they split but share
 * BoundedBlocks, which enforces the limits on blocks and characters. The hash at the end covers
 * the app's fields for use in Qt's hashed containers.
 */
#include "CatalogApp.h"

#include "LocaleText.h"
#include "net/Network.h"

#include <QHashFunctions>

QString CatalogApp::categoryTitle() const {
    return AppCategories::title(category);
}

QStringList CatalogApp::iconColorNames() const {
    QStringList names;
    names.reserve(iconColors.size());
    for (const Rgba& color : iconColors)
        names.append(color.name());
    return names;
}

namespace {
// Only what an image may come from (Network::isImageAddress): no file:, data:, plain http from
// afar or the sign-in listener.
QUrl imageSource(const std::optional<QString>& address) {
    if (!address)
        return {};
    // Strict parsing makes a faulty address an invalid URL instead of repairing it, so the check
    // below judges the address as it was given.
    const QUrl url(*address, QUrl::StrictMode);
    return Network::isImageAddress(url) ? url : QUrl();
}
} // namespace

QUrl CatalogApp::iconSource() const {
    return imageSource(iconUrl);
}

QUrl CatalogApp::bannerSource() const {
    return imageSource(bannerImageUrl);
}

// An unknown size gives no text; a known size of 0 is still formatted.
QString CatalogApp::downloadSizeText() const {
    return downloadSize ? LocaleText::size(*downloadSize) : QString();
}

namespace {
// Collects the blocks of a text up to the page's bounds; the block that crosses them is cut and
// ends with "…", and reading stops there.
class BoundedBlocks {
public:
    // False once the bounds are reached: nothing more is taken.
    bool add(QString block) {
        if (full())
            return false;
        // At least 1 here, since full() has just said there is room.
        const qsizetype room = CatalogApp::maximumShownCharacters - m_characters;
        if (block.size() > room) {
            qsizetype cut = room;
            // With 10 characters left, a block of 15 is cut to 10, or to 9 when the tenth is the
            // first half of a surrogate pair, which would be broken on its own.
            if (cut > 0 && block.at(cut - 1).isHighSurrogate())
                --cut;
            block.truncate(cut);
            block = block.trimmed() + u'…';
            // Set to the limit itself, as trimming may have shortened the block; full() must be
            // true after a cut.
            m_characters = CatalogApp::maximumShownCharacters;
            m_cut = true;
        } else {
            m_characters += block.size();
        }
        m_blocks.append(std::move(block));
        return !full();
    }
    // Marks the last block as cut when more text follows it.
    void endEarly() {
        // A block that was cut already ends with "…" and must not get a second one.
        if (!m_blocks.isEmpty() && !m_cut) {
            m_blocks.last().append(u'…');
            m_cut = true;
        }
    }
    bool full() const {
        return m_blocks.size() >= CatalogApp::maximumShownBlocks || m_characters >= CatalogApp::maximumShownCharacters;
    }
    // Moves the blocks out, so it is the last call on a collector.
    QStringList take() { return std::move(m_blocks); }

private:
    QStringList m_blocks;
    qsizetype m_characters = 0;
    bool m_cut = false;
};
} // namespace

QStringList CatalogApp::paragraphs(const QString& text) {
    BoundedBlocks result;
    QStringList lines;
    qsizetype pending = 0;
    const QStringView all(text);
    for (const QStringView line : all.split(u'\n')) {
        const bool blank = line.trimmed().isEmpty();
        if (!blank) {
            lines.append(line.toString());
            pending += line.size();
            // A paragraph longer than the page shows is not collected further.
            if (pending <= maximumShownCharacters)
                continue;
        } else if (lines.isEmpty()) {
            // Blank lines before a paragraph, or several in a row, make no empty blocks.
            continue;
        }
        // Reached at the blank line that closes a paragraph, or as soon as the collected lines
        // exceed the limit; add() then does the exact cut.
        const bool more = result.add(lines.join(u'\n').trimmed());
        lines.clear();
        pending = 0;
        if (!more) {
            // The offset of the text not yet taken: from the blank line on, or past the current
            // line when that was collected. If only white space is left there, nothing was lost
            // and no "…" is added.
            const qsizetype rest = line.data() - all.data() + (blank ? 0 : line.size());
            if (!all.sliced(rest).trimmed().isEmpty())
                result.endEarly();
            return result.take();
        }
    }
    // The last paragraph has no blank line after it to close it.
    if (!lines.isEmpty())
        result.add(lines.join(u'\n').trimmed());
    return result.take();
}

QStringList CatalogApp::lines(const QString& text) {
    BoundedBlocks result;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        // Asked only once another line with text turns up, so a text that just fills the limits
        // gets no "…".
        if (result.full()) {
            result.endEarly();
            break;
        }
        result.add(trimmed.toString());
    }
    return result.take();
}

namespace {
size_t hashOptional(const std::optional<QString>& text, size_t seed) {
    // The flag keeps a missing text apart from an empty one.
    return text ? qHashMulti(seed, true, *text) : qHash(false, seed);
}
} // namespace

// Apps that compare equal must hash alike, so a field the comparison ignores must not be added
// here.
size_t qHash(const CatalogApp& app, size_t seed) noexcept {
    seed = qHashMulti(seed, app.id, app.name, app.tagline, app.ratingPercent, static_cast<int>(app.category),
                      app.platform, app.iconSymbol);
    seed = qHashRange(app.iconColors.cbegin(), app.iconColors.cend(), seed);
    for (const auto* text :
         {&app.heroEyebrow, &app.heroHeadline, &app.heroCaption, &app.iconUrl, &app.ratingLabel, &app.bannerImageUrl,
          &app.version, &app.description, &app.releaseNotes, &app.developer, &app.website})
        seed = hashOptional(*text, seed);
    seed = qHashRange(app.screenshotUrls.cbegin(), app.screenshotUrls.cend(), seed);
    return qHashMulti(seed, app.trendingRank.value_or(-1), app.trendingRank.has_value(), app.bannerShowsInstall,
                      app.comingSoon, app.downloadSize.value_or(-1));
}
