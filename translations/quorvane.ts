<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>AccountPopover</name>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking session…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in with browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish signing in in your browser…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AccountTexts</name>
    <message>
        <source>Membership active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7-day trial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free · then billed</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln apps unlocked</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Manage membership in Billing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in to start your free trial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View pricing and start your free trial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing in…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln unread notifications</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Sign in with your Quorvane account to unlock membership.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking membership…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvane is reading your membership</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment issue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update billing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your last payment didn’t go through. Update your billing details.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ends today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 day left</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln days left</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 unread notification</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppCategory</name>
    <message>
        <source>Focus</source>
        <extracomment>A category of apps: apps that help one concentrate.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>A category of apps: creative tools.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build</source>
        <extracomment>A category of apps: developer tools.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI Tools</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>This app isn&apos;t on the shelf.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppInstallError</name>
    <message>
        <source>Not enough disk space to install %1: about %2 needed, %3 free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough disk space to install %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is being installed by another Quorvane window or command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This app is coming soon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in to install apps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session expired. Sign in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No entitlement for this app. Membership required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download URL missing from server response.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded archive did not contain a valid .app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough disk space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was signed by a different publisher than the installed copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 belongs to another installed app.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppInstaller</name>
    <message>
        <source>Could not create %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking entitlement…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpacking…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finishing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write to %1. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not replace %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 needed</source>
        <extracomment>The download of an update that fetches only the changed files: the bytes it fetches, then the size of the whole download.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppMenuPopup</name>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppPageBackend</name>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot %1 of %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revert to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the earlier version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kept</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppPageScreenshots</name>
    <message>
        <source>Screenshots</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppPageView</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This app isn&apos;t on the shelf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppRemoval</name>
    <message>
        <source>%1 is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not move %1 to the Trash: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not delete %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moved %1 to the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It keeps running until you quit it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Trash folder cannot be made.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppRemovalAction</name>
    <message>
        <source>Delete %1 permanently?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It moves to the Trash, from where you can put it back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kept version %1 is deleted for good.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppsShelfSection</name>
    <message>
        <source>See All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ArchiveExtractor</name>
    <message>
        <source>damaged archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the archive unpacks to more than %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the archive unpacks to more than %1 times its size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the archive holds more than %1 entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an entry has a name that cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an entry’s path is longer than %1 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an entry lies deeper than %1 folders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AuthCommands</name>
    <message>
        <source>Signed in as %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue in your browser to sign in…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Membership: %1 · %2</source>
        <extracomment>%1 is the membership&apos;s state, %2 the service&apos;s own word for it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>active</source>
        <comment>membership</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inactive</source>
        <comment>membership</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not signed in.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AuthSession</name>
    <message>
        <source>You’re signed in for now. If it doesn’t stick after restart, please sign in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign-in cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You’re signed out for now, but the stored sign-in couldn’t be removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something went wrong while signing in. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Membership active · %Ln apps unlocked</source>
        <extracomment>Keep the “·”: the account menu shows the part after it on its own.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Unlocked: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No active entitlement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn’t reach Quorvane.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn’t reach Quorvane (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You’re still signed in.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutoUpdateNotice</name>
    <message>
        <source>Quorvane couldn’t update 1 app</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Quorvane couldn’t update %Ln apps</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Quorvane updated 1 app</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Quorvane updated %Ln apps</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutoUpdatePolicy</name>
    <message>
        <source>Not updating now: %1</source>
        <extracomment>A run of automatic updates that does nothing; %1 says why.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic updates are off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the last run was %1 ago.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no network connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the connection is metered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the battery is at %1 %.</source>
        <extracomment>%1 is the battery&apos;s charge in percent.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>power saver is on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln hours</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln minutes</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutoUpdateRun</name>
    <message>
        <source>Would update 1 app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Would update %Ln apps.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 app left for the next run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln apps left for the next run.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Sign in to update apps automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not updating now: another update run is under way.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>One app of an automatic update run; %1 is the app with its versions, %2 what happened.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>would update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>left for the next run, it is running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn’t load the shelf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvane is updating apps</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutoUpdateTimer</name>
    <message>
        <source>Couldn’t start the update timer: %1</source>
        <extracomment>%1 is the service manager&apos;s own words.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn’t stop the update timer: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This session has no service manager to start updates, so apps update automatically only while the Quorvane window is open.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BannerDotModel</name>
    <message>
        <source>Banner %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BannerNavDot</name>
    <message>
        <source>Next banner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous banner</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CatalogCommands</name>
    <message>
        <source>Update %1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coming soon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No app “%1” on the shelf. “quorvane shelf” lists its apps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 update available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln updates available.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Kept version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No apps match “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CatalogStore</name>
    <message>
        <source>Loading shelf…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Cached shelf · %Ln apps</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Remote shelf · %Ln apps · %1 banners · %2</source>
        <extracomment>%1 is how many banners have a picture, %2 the shelf&apos;s address.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cached shelf · %Ln apps (fetch failed: %1)</source>
        <extracomment>%1 is why the shelf could not be loaded.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Mock shelf · fetch failed from %1 · %2</source>
        <extracomment>The built-in sample apps are shown: %1 is the shelf&apos;s address, %2 why it could not be loaded.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shelf couldn’t be loaded: the service answered %1.</source>
        <extracomment>%1 is the HTTP status the service answered with, as 503.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shelf couldn’t be loaded: %1.</source>
        <extracomment>%1 is why the connection failed, in the system&apos;s words.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shelf couldn’t be loaded: its answer couldn’t be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategoryAppsView</name>
    <message>
        <source>Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No apps match this view yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClientSelfUpdater</name>
    <message>
        <source>Quorvane was installed by your system’s package manager. Update it there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This copy of Quorvane isn’t installed, so it can’t update itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvane %1 is installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new version couldn’t be started, so this one stays installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new version couldn’t be started. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClientSettings</name>
    <message>
        <source>Update apps automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also on metered connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notify me about updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Quorvane updates automatically</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClientTreeUpdate</name>
    <message>
        <source>The update couldn’t be installed. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded file is damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There isn’t enough free space to install the update: it needs %1, and %2 is free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It couldn’t be unpacked: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download doesn’t contain Quorvane.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download is another version than the update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The previous version of Quorvane is no longer there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The previous version of Quorvane couldn’t be put back: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClientUpdateChecker</name>
    <message>
        <source>Quorvane is up to date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvane %1 is downloaded and verified: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClientUpdateCommands</name>
    <message>
        <source>Current version: %1 (%2)</source>
        <extracomment>%1 is the version, %2 the build number.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvane is up to date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing Quorvane %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It starts the next time you open Quorvane.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClientUpdateError</name>
    <message>
        <source>The update server can’t be reached. Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update information couldn’t be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update feed address must use https:// (or http:// on this computer).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update couldn’t be downloaded. Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update download was incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update download was larger than announced and was stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update isn’t signed by Quorvane and was not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update’s signature names another version than the update feed, so it was not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This update isn’t newer than the running Quorvane, so it was not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No update signing key is configured, so the update can’t be checked.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClientUpdatePromptView</name>
    <message>
        <source>Install Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClientUpdateTexts</name>
    <message>
        <source>Quorvane %1 is available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have version %1. Would you like to install the update now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have version %1. %2</source>
        <extracomment>%1 is the running version, %2 says how this copy is updated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to see what’s new and how to install it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Update</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ComingSoonTag</name>
    <message>
        <source>Coming soon</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>sign in through the browser (or print the address to open)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sign out and forget the stored sign-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show who is signed in and the membership</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list the catalog’s apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>load the shelf and list its apps with their install state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the shelf’s apps whose name, tagline or category matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>what the shelf tells about one app (--json: with its screenshots)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>installed apps whose shelf version differs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try “%1”.</source>
        <extracomment>%1 is the command to run for help, such as “quorvane install --help”.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: quorvane [--screenshot FILE.png] [URL]
       quorvane &lt;command&gt; [options]

Without a command, opens the Quorvane window (or brings the running one to the front and
hands it the URL).

Commands:
</source>
        <extracomment>The command line&apos;s help; keep the command names and options as they are.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Options:
  --screenshot FILE.png             render the window once it has settled, save it, exit
  -h, --help                        show this help
  -v, --version                     show the client&apos;s version

Exit status: 0 on success, 1 on a failure, 2 on a usage error.
</source>
        <extracomment>The command line&apos;s help; keep the options and the alignment of their descriptions.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>download, check and install a shelf app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>install the shelf’s version of one app, or of every app with an update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list the in-app notifications, newest first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ask the update feed for a newer Quorvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>download, check and install a newer Quorvane into this installed copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: quorvane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing argument.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move an installed app to the Trash (--yes: delete it when the Trash cannot take it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start an installed app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>put back the version an update replaced (again: the newer one comes back)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>update every outdated shelf app when the time is right, with no window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list the settings, or show or change one</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadProgressSession</name>
    <message>
        <source>The server sent another part of the file than asked for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download longer than announced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download larger than 16 GiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download was too slow.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadedAppsSection</name>
    <message>
        <source>Downloaded Apps</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeaturedHero</name>
    <message>
        <source>Discover %1 on Quorvane →</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 % of members like it · %2</source>
        <extracomment>The share of members who like an app, and the system it runs on: “92 % of members like it · Linux”.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallButton</name>
    <message>
        <source>Cancel installation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallButtonBackend</name>
    <message>
        <source>%1 %2</source>
        <extracomment>What a screen reader says for an app&apos;s install button: %1 is the button&apos;s title (“Get”, “Open”, …), %2 the app&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2, locked</source>
        <extracomment>What a screen reader says for the button of an app the membership does not include: %1 is the button&apos;s title (“Join”), %2 the app&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel installing %1</source>
        <extracomment>What a screen reader says for the control that stops an app&apos;s installation; %1 is the app&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing %1</source>
        <extracomment>What a screen reader says for an installation&apos;s progress bar; %1 is the app&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallButtonDecision</name>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coming soon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish sign-in in the browser, then click Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish sign-in in the browser, then click Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready — click Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallCommands</name>
    <message>
        <source>Installed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--json goes with one app, not --all.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallFailureText</name>
    <message>
        <source>its signature couldn’t be checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the download was interrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the download couldn’t be reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvane’s service couldn’t be reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the service refused the download (%1)</source>
        <extracomment>%1 is the HTTP status the download&apos;s address answered with, as 403.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the archive holds files outside the app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the archive couldn’t be unpacked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the download holds no app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the download is older than the installed copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its files couldn’t be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the service sent no download address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>something went wrong on the way</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wasn’t updated: %2.</source>
        <extracomment>%1 is the app&apos;s name, %2 why, as &quot;its signature couldn’t be checked&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wasn’t installed: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn’t update %1: %2</source>
        <extracomment>%1 is the app&apos;s name, %2 what went wrong, as &quot;Connection refused&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn’t install %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallGate</name>
    <message>
        <source>Coming soon — not available to download yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase a subscription to download apps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>coming soon, not available to download yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>needs a membership to download</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallProgressBar</name>
    <message>
        <source>Installation progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JsonObjectReader</name>
    <message>
        <source>The service’s answer couldn’t be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeptVersions</name>
    <message>
        <source>%1 is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No earlier version of %1 is kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is being changed by another Quorvane window or command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kept version of %1 no longer passes its signature check. It was deleted; the installed version stays.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not revert %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverted %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed the kept version %1 of %2 (%3) to make room.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed the kept versions %1 (%2) to make room.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no publisher key to check it with.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeychainError</name>
    <message>
        <source>We couldn’t save your sign-in. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No keyring (Secret Service) is available, so the sign-in lasts until Quorvane quits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your keyring is locked. Unlock it to use your saved sign-in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We couldn’t save your sign-in. Sign out, then sign in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something went wrong while signing in. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved sign-in couldn’t be read. Sign in again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocaleText</name>
    <message>
        <source>1 byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 PB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMM d, yyyy</source>
        <extracomment>The pattern of a date in QLocale&apos;s format letters: MMM the month abbreviated, d the day, yyyy the year. Order and punctuation as your language writes a date.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoopbackServerError</name>
    <message>
        <source>Could not start local sign-in listener on port %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign-in timed out waiting for the browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign-in cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainShellBackend</name>
    <message>
        <source>You’re offline. Quorvane shows what it last loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvane’s service isn’t answering right now.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainShellView</name>
    <message>
        <source>Hide Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotificationCommands</name>
    <message>
        <source>just now</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln min ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln h ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln days ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No notifications.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln unread</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotificationRow</name>
    <message>
        <source>Unread</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotificationTemplates</name>
    <message>
        <source>%1 update ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left coming soon — a new build is ready for your installed copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is available to download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left coming soon and is ready for members.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New on the shelf: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A featured banner for %1 just landed in Explore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 is ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have %1. Open Updates to install %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in to unlock membership</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in with your Quorvane account to start your trial and install shelf apps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start your free trial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse pricing and unlock the shelf apps included with membership.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Membership active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your membership is live — download apps from the shelf anytime.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your free trial is active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse the shelf and install apps included with membership.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your free trial ends today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trial ends in 1 day</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Trial ends in %Ln days</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel anytime in Billing before you’re charged, or keep membership to stay unlocked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Billing issue on your membership</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your latest payment didn’t go through. Update your card in Billing to keep access.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotificationTexts</name>
    <message>
        <source>App update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Membership</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Explore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Billing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View pricing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Just now</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Lnm ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Lnd ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>You’re up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shelf, apps, and membership</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>All caught up · %Ln recent</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotificationsPanelHeader</name>
    <message>
        <source>Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark all read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark every notification as read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln new for you</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotificationsPanelView</name>
    <message>
        <source>Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You’re all caught up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New apps, updates, and membership notes will land here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OAuthClient</name>
    <message>
        <source>The request timed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid JSON</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OAuthClientError</name>
    <message>
        <source>Sign-in was cancelled or denied. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We couldn’t complete sign-in. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign-in didn’t finish correctly. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign-in cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We couldn’t open your browser to sign in. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sign-in in progress. Click Sign in again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OAuthConfig</name>
    <message>
        <source>The service address “%1” can’t be used: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a web address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>use https://, or http:// on this computer only (127.0.0.1, ::1, localhost).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give the scheme, host and port only, with no path or query.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OfflineBar</name>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProfileMenuView</name>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PromotionalBannerCarouselView</name>
    <message>
        <source>Featured apps</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuorvaneAppsSection</name>
    <message>
        <source>Quorvane Apps</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecentUpdatesModel</name>
    <message>
        <source>Today, %1</source>
        <extracomment>When an app was updated; %1 is the time of day.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yesterday, %1</source>
        <extracomment>When an app was updated; %1 is the time of day.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>When an app was updated; %1 is the date, %2 the time of day.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecentlyUpdatedSection</name>
    <message>
        <source>Recently updated</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoveAppSheet</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoveCommand</name>
    <message>
        <source>Delete %1 permanently? This cannot be undone. [y/N] </source>
        <extracomment>The answer is read as yes only for “y” or “yes”; keep [y/N] as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was removed. Add --yes to delete it permanently.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was removed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RevertCommand</name>
    <message>
        <source>%1 is kept; revert again to go back.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Screenshot</name>
    <message>
        <source>The window closed before it could be captured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn’t write the picture to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenshotViewer</name>
    <message>
        <source>Previous Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsCommand</name>
    <message>
        <source>the install folder is set with QUORVANE_INSTALL_ROOT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown setting “%1”. Settings: %2.</source>
        <extracomment>%1 is what was typed, %2 the list of settings.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is not a value for %2; use on or off.</source>
        <extracomment>%1 is what was typed, %2 the setting.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShelfDecodingError</name>
    <message>
        <source>The data couldn’t be read because it is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data couldn’t be read because it isn’t in the correct format.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShelfDestination</name>
    <message>
        <source>Explore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShelfFetchError</name>
    <message>
        <source>The operation couldn’t be completed. (The server answered with status %1.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operation couldn’t be completed. (The server’s answer could not be used.)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShelfPage</name>
    <message>
        <source>Page %1</source>
        <extracomment>One page of a shelf&apos;s apps, read by screen readers.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShelfPlaceholder</name>
    <message>
        <source>Loading the shelf…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShelfService</name>
    <message>
        <source>The request timed out.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShellNavigation</name>
    <message>
        <source>Search results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matching “%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No apps match “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No apps match this view yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last checked just now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last checked a minute ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Last checked %Ln minutes ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Last checked an hour ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Last checked %Ln hours ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Last checked on %1</source>
        <extracomment>%1 is a date, as 3 Jan 2027.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SidebarSearchBar</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateAllSequence</name>
    <message>
        <source>Updated 1 app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Updated %Ln apps.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Updated %1 of 1 app. Not updated: %2.</source>
        <extracomment>%1 is how many were updated, %2 the names of the apps that were not.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Updated %1 of %Ln apps. Not updated: %2.</source>
        <extracomment>%1 is how many were updated, %2 the names of the apps that were not.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Installed shelf apps are up to date.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdaterWindow</name>
    <message>
        <source>Software Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relaunch Quorvane</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdaterWindowPresenter</name>
    <message>
        <source>Checking for updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvane is up to date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 is the newest version available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relaunch Quorvane to start the new version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdatesAppsView</name>
    <message>
        <source>Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get your first app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apps you get from the shelf show up here when they have an update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Explore Apps</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdatesListModel</name>
    <message>
        <source>1 update available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln updates available.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>When a published shelf app has a newer version than the copy in %1, it will show up here.</source>
        <extracomment>%1 is the install folder, such as ~/Applications/Quorvane.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No shelf apps installed yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowApp</name>
    <message>
        <source>--screenshot needs a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is not a URL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another window is starting; continuing without URL hand-over.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the open window didn’t take the link.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
