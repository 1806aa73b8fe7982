/*
 * Looks an app up by slug in a constant table and copies the page texts, download size and
 * screenshot count of the matching row into it. DemoShelf::apps calls fill for each app it builds,
 * after setting the slug, which is the only key. Apps without a row pass through unchanged:
 * daily-ledger, log-harbor and screen-ruler keep the page values they came with. Nothing but the
 * passed app is written, so calls share no changing state.
 */
#include "DemoPages.h"

namespace {
// Plain pointers to literals let the whole table be constexpr; the QString values are made in
// fill. The rows are initialised by position, so a new member in the middle means editing every
// row. Two neighbouring texts that are swapped still compile, as they have the same type.
struct PageRow {
    // Must be spelled exactly as in the app table of DemoShelf, or the app silently goes without a
    // page. If two rows had the same slug, the first would win.
    const char* slug;
    // Repeated in full in each row, as several apps share a developer: Northlight Labs stands
    // behind focus-flow and shell-deck, among others. A renamed developer has to be changed in
    // each of those rows.
    const char* developer;
    // The path ends in the row's own slug, which tells apart the pages of one developer's apps.
    const char* website;
    // A blank line, written as two newlines, separates paragraphs. Adjacent literals are joined
    // with nothing between them, so a sentence wrapped in the source needs its space before the
    // closing quote, as in "When a session " followed by "ends".
    const char* description;
    // One note per line, separated by a single newline and not by a blank line as in the
    // description. They describe the version in the app table of DemoShelf, so a new version there
    // calls for new notes here.
    const char* releaseNotes; // "" for none
    // Typed in by hand, not measured from an archive. The separators only help the eye: 48'200'000
    // is 48200000.
    qint64 downloadSize;      // 0 for none
    // The rows use 2 to 5. Apps that are still to come have screenshots too, although their notes
    // are empty and their size is 0.
    int screenshots;
};

// clang-format off
constexpr PageRow kPages[] = {
    {"focus-flow", "Northlight Labs", "https://northlight.example/focus-flow",
     "Focus Flow turns your day into calm, timed sessions of deep work with short breaks in between.\n\n"
     "Pick a length, name what you are working on and let the rest of the desktop fade. When a session "
     "ends, a soft chime and a breathing prompt bring you back.\n\n"
     "Every session is kept in a weekly view, so you can see where your attention actually went.",
     "Sessions can now be paused for up to five minutes without losing the streak.\n"
     "The weekly view groups sessions by project.\n"
     "Fixed a chime that played twice after waking from sleep.",
     48'200'000, 5},
    {"vault-keeper", "Ember & Oak", "https://emberoak.example/vault-keeper",
     "Vault Keeper keeps notes, files and passwords in encrypted vaults that live on your computer.\n\n"
     "Nothing leaves the machine unless you choose a folder to sync it to, and even then only sealed "
     "vaults travel.",
     "Vaults unlock with a hardware key.\nSearch now looks inside attached documents.",
     73'500'000, 4},
    {"pixel-forge", "Tessellate Studio", "https://tessellate.example/pixel-forge",
     "Pixel Forge is a layered image editor for the quick fixes that don't need a heavyweight suite.\n\n"
     "Masks, blend modes and non-destructive filters stay editable until you export.",
     "New healing brush.\nExports keep colour profiles.",
     126'400'000, 5},
    {"quiet-inbox", "Fieldnote Works", "https://fieldnote.example/quiet-inbox",
     "Quiet Inbox gathers your mail into two calm digests a day instead of a stream of interruptions.\n\n"
     "Urgent senders still come straight through; everything else waits for its hour.",
     "Digest times follow your calendar's working hours.",
     31'800'000, 3},
    {"shell-deck", "Northlight Labs", "https://northlight.example/shell-deck",
     "Shell Deck pins a terminal session to every project and shows their builds side by side.",
     "Sessions restore their scroll-back after a restart.\nFaster start with many projects.",
     22'100'000, 4},
    {"tracker-shield", "Larkspur Apps", "https://larkspur.example/tracker-shield",
     "Tracker Shield shows which apps reach out to which servers, and lets you block what you did not agree to.\n\n"
     "Rules are per app and can be paused for an hour.",
     "A daily summary of blocked connections.",
     18'900'000, 3},
    {"prompt-pad", "Tessellate Studio", "https://tessellate.example/prompt-pad",
     "Prompt Pad keeps a library of prompts and runs them side by side, so you can compare the answers.",
     "Compare up to four answers at once.",
     27'300'000, 3},
    {"api-probe", "Fieldnote Works", "https://fieldnote.example/api-probe",
     "API Probe sends HTTP requests, saves them in collections and replays them against any environment.",
     "Collections import from plain request files.\nResponses keep their timing breakdown.",
     41'000'000, 4},
    {"habit-loop", "Larkspur Apps", "https://larkspur.example/habit-loop",
     "Habit Loop counts streaks that survive a busy week: miss a day and the loop bends instead of breaking.",
     "Weekly goals alongside daily ones.",
     12'600'000, 3},
    {"key-ring", "Ember & Oak", "https://emberoak.example/key-ring",
     "Key Ring manages SSH and signing keys: creates them, keeps them locked and hands them out only when asked.",
     "First release.",
     9'400'000, 2},
    {"timebox", "Fieldnote Works", "https://fieldnote.example/timebox",
     "Timebox lays your day out in honest blocks, and moves what did not fit to tomorrow without guilt.",
     "Blocks can be dragged between days.",
     15'200'000, 3},
    {"clean-slate", "Ember & Oak", "https://emberoak.example/clean-slate",
     "Clean Slate removes location, camera and author details from photos and documents before you share them.",
     "Batch cleaning of whole folders.",
     8'700'000, 2},
    {"sound-sketch", "Tessellate Studio", "https://tessellate.example/sound-sketch",
     "Sound Sketch captures a musical idea as a loop in seconds, then lets you stack and trim them.",
     "Loops snap to a tempo you tap in.",
     96'300'000, 4},
    {"storyboard", "Tessellate Studio", "https://tessellate.example/storyboard",
     "Storyboard plans a video shot by shot, with framing notes, durations and a printable sheet.",
     "Shots can carry reference images.",
     54'000'000, 3},
    {"type-studio", "Northlight Labs", "https://northlight.example/type-studio",
     "Type Studio pairs fonts on real text and exports the result as a ready style sheet.",
     "Variable fonts show their axes as sliders.",
     38'800'000, 3},
    {"diff-lens", "Northlight Labs", "https://northlight.example/diff-lens",
     "Diff Lens shows readable differences between files and whole folders, word by word where it helps.",
     "Folder comparisons skip ignored files.",
     14'500'000, 3},
    {"summarize-it", "Larkspur Apps", "https://larkspur.example/summarize-it",
     "Summarize It condenses long articles and documents on your own computer, with the key passages linked.",
     "Summaries keep the document's headings.",
     212'000'000, 3},
    {"caption-bot", "Tessellate Studio", "https://tessellate.example/caption-bot",
     "Caption Bot writes subtitles for any video without sending it anywhere.",
     "Subtitles export as SRT and WebVTT.",
     184'600'000, 3},
    {"read-later", "Fieldnote Works", "https://fieldnote.example/read-later",
     "Read Later saves articles in a clean reading view and keeps them for when you have the time.",
     "Articles remember where you stopped.",
     19'900'000, 3},
    {"mask-mail", "Ember & Oak", "https://emberoak.example/mask-mail",
     "Mask Mail will give every sign-up its own address that forwards to you, and lets you switch any of them off.",
     "", 0, 2},
    {"palette-lab", "Tessellate Studio", "https://tessellate.example/palette-lab",
     "Palette Lab will draw colour schemes out of any picture.", "", 0, 2},
    {"schema-sketch", "Fieldnote Works", "https://fieldnote.example/schema-sketch",
     "Schema Sketch will let you draw a database and export the migrations.", "", 0, 2},
    {"mind-map", "Larkspur Apps", "https://larkspur.example/mind-map",
     "Mind Map will let you think in branches and export them as outlines.", "", 0, 2},
};
// clang-format on
} // namespace

// Scans the table from the top for each call, which is cheap for a list this short. Only the six
// page members are overwritten; name, version, rating and the rest stay as the caller set them.
void DemoPages::fill(ShelfApp& app) {
    for (const PageRow& row : kPages) {
        // Compares the whole slug, case included, so "focus" does not find "focus-flow". The slugs
        // are plain ASCII, which makes the Latin-1 view exact and saves building a QString for
        // each row.
        if (app.slug != QLatin1StringView(row.slug))
            continue;
        // fromUtf8 makes a copy, so the app does not point into the table and can be changed
        // freely.
        app.developer = QString::fromUtf8(row.developer);
        app.website = QString::fromUtf8(row.website);
        app.description = QString::fromUtf8(row.description);
        // The "" of a row without notes becomes an empty string, so a reader can test for it with
        // isEmpty.
        app.releaseNotes = QString::fromUtf8(row.releaseNotes);
        app.downloadSize = row.downloadSize;
        app.screenshotCount = row.screenshots;
        // The first match ends the search. Leaving the loop without a match is the normal case of
        // an app without a page, and is not reported.
        return;
    }
}
