<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AccountPopover</name>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Checking session…</source>
        <translation>Anmeldung wird geprüft …</translation>
    </message>
    <message>
        <source>Sign in with browser</source>
        <translation>Im Browser anmelden</translation>
    </message>
    <message>
        <source>Finish signing in in your browser…</source>
        <translation>Schließen Sie die Anmeldung im Browser ab …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Aktualisierungen suchen …</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>AccountTexts</name>
    <message>
        <source>Membership active</source>
        <translation>Mitgliedschaft aktiv</translation>
    </message>
    <message>
        <source>7-day trial</source>
        <translation>7-Tage-Testphase</translation>
    </message>
    <message>
        <source>Free · then billed</source>
        <translation>Kostenlos · danach kostenpflichtig</translation>
    </message>
    <message numerus="yes">
        <source>%Ln apps unlocked</source>
        <translation>
            <numerusform>%Ln App freigeschaltet</numerusform>
            <numerusform>%Ln Apps freigeschaltet</numerusform>
        </translation>
    </message>
    <message>
        <source>Manage membership in Billing</source>
        <translation>Mitgliedschaft unter „Abrechnung“ verwalten</translation>
    </message>
    <message>
        <source>Sign in to start your free trial</source>
        <translation>Anmelden und kostenlos testen</translation>
    </message>
    <message>
        <source>View pricing and start your free trial</source>
        <translation>Preise ansehen und kostenlos testen</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen …</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Signing in…</source>
        <translation>Anmeldung läuft …</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message numerus="yes">
        <source>%Ln unread notifications</source>
        <translation>
            <numerusform>%Ln ungelesene Benachrichtigung</numerusform>
            <numerusform>%Ln ungelesene Benachrichtigungen</numerusform>
        </translation>
    </message>
    <message>
        <source>Sign in with your Quorvane account to unlock membership.</source>
        <translation>Melden Sie sich mit Ihrem Quorvane-Konto an, um die Mitgliedschaft freizuschalten.</translation>
    </message>
    <message>
        <source>Checking membership…</source>
        <translation>Mitgliedschaft wird geprüft …</translation>
    </message>
    <message>
        <source>Quorvane is reading your membership</source>
        <translation>Quorvane liest Ihre Mitgliedschaft</translation>
    </message>
    <message>
        <source>Payment issue</source>
        <translation>Zahlungsproblem</translation>
    </message>
    <message>
        <source>Update billing</source>
        <translation>Zahlung aktualisieren</translation>
    </message>
    <message>
        <source>Your last payment didn’t go through. Update your billing details.</source>
        <translation>Ihre letzte Zahlung ist nicht durchgegangen. Aktualisieren Sie Ihre Zahlungsdaten.</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Testphase</translation>
    </message>
    <message>
        <source>Ends today</source>
        <translation>Endet heute</translation>
    </message>
    <message>
        <source>1 day left</source>
        <translation>Noch 1 Tag</translation>
    </message>
    <message numerus="yes">
        <source>%Ln days left</source>
        <translation>
            <numerusform>Noch %Ln Tag</numerusform>
            <numerusform>Noch %Ln Tage</numerusform>
        </translation>
    </message>
    <message>
        <source>1 unread notification</source>
        <translation>1 ungelesene Benachrichtigung</translation>
    </message>
</context>
<context>
    <name>AppCategory</name>
    <message>
        <source>Focus</source>
        <extracomment>A category of apps: apps that help one concentrate.</extracomment>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>A category of apps: creative tools.</extracomment>
        <translation>Gestalten</translation>
    </message>
    <message>
        <source>Build</source>
        <extracomment>A category of apps: developer tools.</extracomment>
        <translation>Entwickeln</translation>
    </message>
    <message>
        <source>AI Tools</source>
        <translation>KI-Werkzeuge</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>This app isn&apos;t on the shelf.</source>
        <translation>Diese App ist nicht im Sortiment.</translation>
    </message>
</context>
<context>
    <name>AppInstallError</name>
    <message>
        <source>Not enough disk space to install %1: about %2 needed, %3 free.</source>
        <translation>Nicht genug Speicherplatz, um %1 zu installieren: etwa %2 nötig, %3 frei.</translation>
    </message>
    <message>
        <source>Not enough disk space to install %1.</source>
        <translation>Nicht genug Speicherplatz, um %1 zu installieren.</translation>
    </message>
    <message>
        <source>%1 is being installed by another Quorvane window or command.</source>
        <translation>%1 wird gerade von einem anderen Quorvane-Fenster oder -Befehl installiert.</translation>
    </message>
    <message>
        <source>Installation cancelled</source>
        <translation>Installation abgebrochen</translation>
    </message>
    <message>
        <source>This app is coming soon.</source>
        <translation>Diese App erscheint demnächst.</translation>
    </message>
    <message>
        <source>Install failed: %1</source>
        <translation>Installation fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Could not open: %1</source>
        <translation>Konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Sign in to install apps.</source>
        <translation>Melden Sie sich an, um Apps zu installieren.</translation>
    </message>
    <message>
        <source>Session expired. Sign in again.</source>
        <translation>Die Sitzung ist abgelaufen. Melden Sie sich erneut an.</translation>
    </message>
    <message>
        <source>No entitlement for this app. Membership required.</source>
        <translation>Keine Berechtigung für diese App. Eine Mitgliedschaft ist erforderlich.</translation>
    </message>
    <message>
        <source>Download URL missing from server response.</source>
        <translation>In der Antwort des Servers fehlt die Download-Adresse.</translation>
    </message>
    <message>
        <source>Downloaded archive did not contain a valid .app.</source>
        <translation>Das heruntergeladene Archiv enthielt keine gültige .app.</translation>
    </message>
    <message>
        <source>Install cancelled.</source>
        <translation>Installation abgebrochen.</translation>
    </message>
    <message>
        <source>Not enough disk space.</source>
        <translation>Nicht genug Speicherplatz.</translation>
    </message>
    <message>
        <source>%1 was signed by a different publisher than the installed copy.</source>
        <translation>%1 wurde von einem anderen Anbieter signiert als die installierte Kopie.</translation>
    </message>
    <message>
        <source>%1 belongs to another installed app.</source>
        <translation>%1 gehört zu einer anderen installierten App.</translation>
    </message>
</context>
<context>
    <name>AppInstaller</name>
    <message>
        <source>Could not create %1.</source>
        <translation>%1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Checking entitlement…</source>
        <translation>Berechtigung wird geprüft …</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <translation>Wird heruntergeladen …</translation>
    </message>
    <message>
        <source>Unpacking…</source>
        <translation>Wird entpackt …</translation>
    </message>
    <message>
        <source>Installing…</source>
        <translation>Wird installiert …</translation>
    </message>
    <message>
        <source>Finishing…</source>
        <translation>Wird abgeschlossen …</translation>
    </message>
    <message>
        <source>Could not write to %1. %2</source>
        <translation>In %1 konnte nicht geschrieben werden. %2</translation>
    </message>
    <message>
        <source>Could not replace %1.</source>
        <translation>%1 konnte nicht ersetzt werden.</translation>
    </message>
    <message>
        <source>%1 of %2 needed</source>
        <extracomment>The download of an update that fetches only the changed files: the bytes it fetches, then the size of the whole download.</extracomment>
        <translation>%1 von %2 nötig</translation>
    </message>
</context>
<context>
    <name>AppMenuPopup</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>AppPageBackend</name>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>Download size</source>
        <translation>Downloadgröße</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Entwickler</translation>
    </message>
    <message>
        <source>Screenshot %1 of %2 of %3</source>
        <translation>Bildschirmfoto %1 von %2 zu %3</translation>
    </message>
    <message>
        <source>Revert to %1</source>
        <translation>Zurück zu %1</translation>
    </message>
    <message>
        <source>the earlier version</source>
        <translation>der früheren Version</translation>
    </message>
    <message>
        <source>%1 kept</source>
        <translation>%1 aufbewahrt</translation>
    </message>
</context>
<context>
    <name>AppPageScreenshots</name>
    <message>
        <source>Screenshots</source>
        <translation>Bildschirmfotos</translation>
    </message>
</context>
<context>
    <name>AppPageView</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>This app isn&apos;t on the shelf.</source>
        <translation>Diese App ist nicht im Sortiment.</translation>
    </message>
    <message>
        <source>Show in Files</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Remove…</source>
        <translation>Entfernen …</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
</context>
<context>
    <name>AppRemoval</name>
    <message>
        <source>%1 is not installed.</source>
        <translation>%1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>Could not move %1 to the Trash: %2</source>
        <translation>%1 konnte nicht in den Papierkorb verschoben werden: %2</translation>
    </message>
    <message>
        <source>Could not delete %1.</source>
        <translation>%1 konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Deleted %1.</source>
        <translation>%1 wurde gelöscht.</translation>
    </message>
    <message>
        <source>Moved %1 to the Trash.</source>
        <translation>%1 wurde in den Papierkorb verschoben.</translation>
    </message>
    <message>
        <source>It keeps running until you quit it.</source>
        <translation>Die App läuft weiter, bis Sie sie beenden.</translation>
    </message>
    <message>
        <source>the Trash folder cannot be made.</source>
        <translation>Der Papierkorb-Ordner kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>AppRemovalAction</name>
    <message>
        <source>Delete %1 permanently?</source>
        <translation>%1 endgültig löschen?</translation>
    </message>
    <message>
        <source>Remove %1?</source>
        <translation>%1 entfernen?</translation>
    </message>
    <message>
        <source>This cannot be undone.</source>
        <translation>Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>It moves to the Trash, from where you can put it back.</source>
        <translation>Die App kommt in den Papierkorb, aus dem Sie sie wiederherstellen können.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>In den Papierkorb</translation>
    </message>
    <message>
        <source>The kept version %1 is deleted for good.</source>
        <translation>Die aufbewahrte Version %1 wird endgültig gelöscht.</translation>
    </message>
</context>
<context>
    <name>AppsShelfSection</name>
    <message>
        <source>See All</source>
        <translation>Alle anzeigen</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
</context>
<context>
    <name>ArchiveExtractor</name>
    <message>
        <source>damaged archive</source>
        <translation>beschädigtes Archiv</translation>
    </message>
    <message>
        <source>%1 GiB</source>
        <translation>%1 GiB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>the archive unpacks to more than %1.</source>
        <translation>das Archiv ergibt entpackt mehr als %1.</translation>
    </message>
    <message>
        <source>the archive unpacks to more than %1 times its size.</source>
        <translation>das Archiv ergibt entpackt mehr als das %1-Fache seiner Größe.</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>the archive holds more than %1 entries.</source>
        <translation>das Archiv enthält mehr als %1 Einträge.</translation>
    </message>
    <message>
        <source>an entry has a name that cannot be read.</source>
        <translation>ein Eintrag hat einen Namen, der sich nicht lesen lässt.</translation>
    </message>
    <message>
        <source>an entry’s path is longer than %1 bytes.</source>
        <translation>der Pfad eines Eintrags ist länger als %1 Bytes.</translation>
    </message>
    <message>
        <source>an entry lies deeper than %1 folders.</source>
        <translation>ein Eintrag liegt tiefer als %1 Ordner.</translation>
    </message>
    <message>
        <source>the folder %1 does not exist.</source>
        <translation>der Ordner %1 existiert nicht.</translation>
    </message>
</context>
<context>
    <name>AuthCommands</name>
    <message>
        <source>Signed in as %1 (%2)</source>
        <translation>Angemeldet als %1 (%2)</translation>
    </message>
    <message>
        <source>Continue in your browser to sign in…</source>
        <translation>Fahren Sie im Browser mit der Anmeldung fort …</translation>
    </message>
    <message>
        <source>Signed out.</source>
        <translation>Abgemeldet.</translation>
    </message>
    <message>
        <source>Membership: %1 · %2</source>
        <extracomment>%1 is the membership&apos;s state, %2 the service&apos;s own word for it.</extracomment>
        <translation>Mitgliedschaft: %1 · %2</translation>
    </message>
    <message>
        <source>active</source>
        <comment>membership</comment>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>inactive</source>
        <comment>membership</comment>
        <translation>inaktiv</translation>
    </message>
    <message>
        <source>Not signed in.</source>
        <translation>Nicht angemeldet.</translation>
    </message>
</context>
<context>
    <name>AuthSession</name>
    <message>
        <source>You’re signed in for now. If it doesn’t stick after restart, please sign in again.</source>
        <translation>Sie sind vorerst angemeldet. Falls die Anmeldung nach einem Neustart fehlt, melden Sie sich bitte erneut an.</translation>
    </message>
    <message>
        <source>Sign-in cancelled.</source>
        <translation>Anmeldung abgebrochen.</translation>
    </message>
    <message>
        <source>You’re signed out for now, but the stored sign-in couldn’t be removed.</source>
        <translation>Sie sind vorerst abgemeldet, aber die gespeicherte Anmeldung konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Something went wrong while signing in. Please try again.</source>
        <translation>Bei der Anmeldung ist etwas schiefgelaufen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message numerus="yes">
        <source>Membership active · %Ln apps unlocked</source>
        <extracomment>Keep the “·”: the account menu shows the part after it on its own.</extracomment>
        <translation>
            <numerusform>Mitgliedschaft aktiv · %Ln App freigeschaltet</numerusform>
            <numerusform>Mitgliedschaft aktiv · %Ln Apps freigeschaltet</numerusform>
        </translation>
    </message>
    <message>
        <source>Unlocked: %1</source>
        <translation>Freigeschaltet: %1</translation>
    </message>
    <message>
        <source>No active entitlement</source>
        <translation>Keine aktive Berechtigung</translation>
    </message>
    <message>
        <source>Couldn’t reach Quorvane.</source>
        <translation>Quorvane ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>Couldn’t reach Quorvane (%1).</source>
        <translation>Quorvane ist nicht erreichbar (%1).</translation>
    </message>
    <message>
        <source>You’re still signed in.</source>
        <translation>Sie sind weiterhin angemeldet.</translation>
    </message>
</context>
<context>
    <name>AutoUpdateNotice</name>
    <message>
        <source>Quorvane couldn’t update 1 app</source>
        <translation>Quorvane konnte 1 App nicht aktualisieren</translation>
    </message>
    <message numerus="yes">
        <source>Quorvane couldn’t update %Ln apps</source>
        <translation>
            <numerusform>Quorvane konnte %Ln App nicht aktualisieren</numerusform>
            <numerusform>Quorvane konnte %Ln Apps nicht aktualisieren</numerusform>
        </translation>
    </message>
    <message>
        <source>Quorvane updated 1 app</source>
        <translation>Quorvane hat 1 App aktualisiert</translation>
    </message>
    <message numerus="yes">
        <source>Quorvane updated %Ln apps</source>
        <translation>
            <numerusform>Quorvane hat %Ln App aktualisiert</numerusform>
            <numerusform>Quorvane hat %Ln Apps aktualisiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Zeigen</translation>
    </message>
</context>
<context>
    <name>AutoUpdatePolicy</name>
    <message>
        <source>Not updating now: %1</source>
        <extracomment>A run of automatic updates that does nothing; %1 says why.</extracomment>
        <translation>Jetzt keine Aktualisierung: %1</translation>
    </message>
    <message>
        <source>Automatic updates are off.</source>
        <translation>Automatische Aktualisierungen sind aus.</translation>
    </message>
    <message>
        <source>the last run was %1 ago.</source>
        <translation>die letzte Runde war vor %1.</translation>
    </message>
    <message>
        <source>there is no network connection.</source>
        <translation>es besteht keine Netzwerkverbindung.</translation>
    </message>
    <message>
        <source>the connection is metered.</source>
        <translation>die Verbindung ist getaktet.</translation>
    </message>
    <message>
        <source>the battery is at %1 %.</source>
        <extracomment>%1 is the battery&apos;s charge in percent.</extracomment>
        <translation>der Akku steht bei %1 %.</translation>
    </message>
    <message>
        <source>power saver is on.</source>
        <translation>der Energiesparmodus ist an.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln hours</source>
        <translation>
            <numerusform>%Ln Stunde</numerusform>
            <numerusform>%Ln Stunden</numerusform>
        </translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message numerus="yes">
        <source>%Ln minutes</source>
        <translation>
            <numerusform>%Ln Minute</numerusform>
            <numerusform>%Ln Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>weniger als einer Minute</translation>
    </message>
</context>
<context>
    <name>AutoUpdateRun</name>
    <message>
        <source>Would update 1 app.</source>
        <translation>Würde 1 App aktualisieren.</translation>
    </message>
    <message numerus="yes">
        <source>Would update %Ln apps.</source>
        <translation>
            <numerusform>Würde %Ln App aktualisieren.</numerusform>
            <numerusform>Würde %Ln Apps aktualisieren.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 app left for the next run.</source>
        <translation>1 App bleibt für die nächste Runde.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln apps left for the next run.</source>
        <translation>
            <numerusform>%Ln App bleibt für die nächste Runde.</numerusform>
            <numerusform>%Ln Apps bleiben für die nächste Runde.</numerusform>
        </translation>
    </message>
    <message>
        <source>Sign in to update apps automatically.</source>
        <translation>Melde dich an, um Apps automatisch zu aktualisieren.</translation>
    </message>
    <message>
        <source>Not updating now: another update run is under way.</source>
        <translation>Jetzt keine Aktualisierung: Eine andere Aktualisierungsrunde läuft gerade.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>One app of an automatic update run; %1 is the app with its versions, %2 what happened.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>updated</source>
        <translation>aktualisiert</translation>
    </message>
    <message>
        <source>would update</source>
        <translation>würde aktualisiert</translation>
    </message>
    <message>
        <source>left for the next run, it is running</source>
        <translation>bleibt für die nächste Runde, sie läuft gerade</translation>
    </message>
    <message>
        <source>Couldn’t load the shelf.</source>
        <translation>Das Sortiment konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Quorvane is updating apps</source>
        <translation>Quorvane aktualisiert Apps</translation>
    </message>
</context>
<context>
    <name>AutoUpdateTimer</name>
    <message>
        <source>Couldn’t start the update timer: %1</source>
        <extracomment>%1 is the service manager&apos;s own words.</extracomment>
        <translation>Der Zeitgeber für Aktualisierungen konnte nicht starten: %1</translation>
    </message>
    <message>
        <source>Couldn’t stop the update timer: %1</source>
        <translation>Der Zeitgeber für Aktualisierungen konnte nicht anhalten: %1</translation>
    </message>
    <message>
        <source>This session has no service manager to start updates, so apps update automatically only while the Quorvane window is open.</source>
        <translation>Diese Sitzung hat keinen Dienstverwalter, der Aktualisierungen startet; Apps werden daher nur automatisch aktualisiert, während das Quorvane-Fenster offen ist.</translation>
    </message>
</context>
<context>
    <name>BannerDotModel</name>
    <message>
        <source>Banner %1 of %2</source>
        <translation>Banner %1 von %2</translation>
    </message>
</context>
<context>
    <name>BannerNavDot</name>
    <message>
        <source>Next banner</source>
        <translation>Nächstes Banner</translation>
    </message>
    <message>
        <source>Previous banner</source>
        <translation>Vorheriges Banner</translation>
    </message>
</context>
<context>
    <name>CatalogCommands</name>
    <message>
        <source>Update %1 → %2</source>
        <translation>Aktualisierung %1 → %2</translation>
    </message>
    <message>
        <source>Installed %1</source>
        <translation>Installiert: %1</translation>
    </message>
    <message>
        <source>Coming soon</source>
        <translation>Demnächst</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>Nicht installiert</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>Download size</source>
        <translation>Downloadgröße</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Entwickler</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>No app “%1” on the shelf. “quorvane shelf” lists its apps.</source>
        <translation>Keine App „%1“ im Sortiment. „quorvane shelf“ listet alle Apps auf.</translation>
    </message>
    <message>
        <source>1 update available.</source>
        <translation>1 Aktualisierung verfügbar.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln updates available.</source>
        <translation>
            <numerusform>%Ln Aktualisierung verfügbar.</numerusform>
            <numerusform>%Ln Aktualisierungen verfügbar.</numerusform>
        </translation>
    </message>
    <message>
        <source>Kept version</source>
        <translation>Aufbewahrte Version</translation>
    </message>
    <message>
        <source>No apps match “%1”.</source>
        <translation>Keine Apps passen zu „%1“.</translation>
    </message>
</context>
<context>
    <name>CatalogStore</name>
    <message>
        <source>Loading shelf…</source>
        <translation>Sortiment wird geladen …</translation>
    </message>
    <message numerus="yes">
        <source>Cached shelf · %Ln apps</source>
        <translation>
            <numerusform>Gespeichertes Sortiment · %Ln App</numerusform>
            <numerusform>Gespeichertes Sortiment · %Ln Apps</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Remote shelf · %Ln apps · %1 banners · %2</source>
        <extracomment>%1 is how many banners have a picture, %2 the shelf&apos;s address.</extracomment>
        <translation>
            <numerusform>Sortiment vom Dienst · %Ln App · %1 Banner · %2</numerusform>
            <numerusform>Sortiment vom Dienst · %Ln Apps · %1 Banner · %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cached shelf · %Ln apps (fetch failed: %1)</source>
        <extracomment>%1 is why the shelf could not be loaded.</extracomment>
        <translation>
            <numerusform>Gespeichertes Sortiment · %Ln App (Laden fehlgeschlagen: %1)</numerusform>
            <numerusform>Gespeichertes Sortiment · %Ln Apps (Laden fehlgeschlagen: %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>Mock shelf · fetch failed from %1 · %2</source>
        <extracomment>The built-in sample apps are shown: %1 is the shelf&apos;s address, %2 why it could not be loaded.</extracomment>
        <translation>Beispiel-Sortiment · Laden von %1 fehlgeschlagen · %2</translation>
    </message>
    <message>
        <source>The shelf couldn’t be loaded: the service answered %1.</source>
        <extracomment>%1 is the HTTP status the service answered with, as 503.</extracomment>
        <translation>Das Sortiment konnte nicht geladen werden: Der Dienst antwortete mit %1.</translation>
    </message>
    <message>
        <source>The shelf couldn’t be loaded: %1.</source>
        <extracomment>%1 is why the connection failed, in the system&apos;s words.</extracomment>
        <translation>Das Sortiment konnte nicht geladen werden: %1.</translation>
    </message>
    <message>
        <source>The shelf couldn’t be loaded: its answer couldn’t be read.</source>
        <translation>Das Sortiment konnte nicht geladen werden: Die Antwort ließ sich nicht lesen.</translation>
    </message>
</context>
<context>
    <name>CategoryAppsView</name>
    <message>
        <source>Apps</source>
        <translation>Apps</translation>
    </message>
    <message>
        <source>No apps match this view yet.</source>
        <translation>Noch keine passenden Apps.</translation>
    </message>
</context>
<context>
    <name>ClientSelfUpdater</name>
    <message>
        <source>Quorvane was installed by your system’s package manager. Update it there.</source>
        <translation>Quorvane wurde mit der Paketverwaltung Ihres Systems installiert. Aktualisieren Sie es dort.</translation>
    </message>
    <message>
        <source>This copy of Quorvane isn’t installed, so it can’t update itself.</source>
        <translation>Diese Kopie von Quorvane ist nicht installiert und kann sich daher nicht selbst aktualisieren.</translation>
    </message>
    <message>
        <source>Quorvane %1 is installed.</source>
        <translation>Quorvane %1 ist installiert.</translation>
    </message>
    <message>
        <source>The new version couldn’t be started, so this one stays installed.</source>
        <translation>Die neue Version ließ sich nicht starten, daher bleibt diese installiert.</translation>
    </message>
    <message>
        <source>The new version couldn’t be started. %1</source>
        <translation>Die neue Version ließ sich nicht starten. %1</translation>
    </message>
</context>
<context>
    <name>ClientSettings</name>
    <message>
        <source>Update apps automatically</source>
        <translation>Apps automatisch aktualisieren</translation>
    </message>
    <message>
        <source>Also on metered connections</source>
        <translation>Auch bei getakteten Verbindungen</translation>
    </message>
    <message>
        <source>Notify me about updates</source>
        <translation>Über Aktualisierungen benachrichtigen</translation>
    </message>
    <message>
        <source>Check for Quorvane updates automatically</source>
        <translation>Automatisch nach Quorvane-Aktualisierungen suchen</translation>
    </message>
</context>
<context>
    <name>ClientTreeUpdate</name>
    <message>
        <source>The update couldn’t be installed. %1</source>
        <translation>Die Aktualisierung konnte nicht installiert werden. %1</translation>
    </message>
    <message>
        <source>The downloaded file is damaged.</source>
        <translation>Die heruntergeladene Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>There isn’t enough free space to install the update: it needs %1, and %2 is free.</source>
        <translation>Für die Aktualisierung ist nicht genug Speicherplatz frei: Sie braucht %1, frei sind %2.</translation>
    </message>
    <message>
        <source>Could not write to %1.</source>
        <translation>In %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>It couldn’t be unpacked: %1</source>
        <translation>Sie ließ sich nicht entpacken: %1</translation>
    </message>
    <message>
        <source>The download doesn’t contain Quorvane.</source>
        <translation>Der Download enthält kein Quorvane.</translation>
    </message>
    <message>
        <source>The download is another version than the update.</source>
        <translation>Der Download hat eine andere Version als die Aktualisierung.</translation>
    </message>
    <message>
        <source>The previous version of Quorvane is no longer there.</source>
        <translation>Die vorige Version von Quorvane ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>The previous version of Quorvane couldn’t be put back: %1</source>
        <translation>Die vorige Version von Quorvane konnte nicht wiederhergestellt werden: %1</translation>
    </message>
</context>
<context>
    <name>ClientUpdateChecker</name>
    <message>
        <source>Quorvane is up to date.</source>
        <translation>Quorvane ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Quorvane %1 is downloaded and verified: %2</source>
        <translation>Quorvane %1 ist heruntergeladen und geprüft: %2</translation>
    </message>
</context>
<context>
    <name>ClientUpdateCommands</name>
    <message>
        <source>Current version: %1 (%2)</source>
        <extracomment>%1 is the version, %2 the build number.</extracomment>
        <translation>Aktuelle Version: %1 (%2)</translation>
    </message>
    <message>
        <source>Quorvane is up to date.</source>
        <translation>Quorvane ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Available version: %1</source>
        <translation>Verfügbare Version: %1</translation>
    </message>
    <message>
        <source>Installing Quorvane %1…</source>
        <translation>Quorvane %1 wird installiert …</translation>
    </message>
    <message>
        <source>It starts the next time you open Quorvane.</source>
        <translation>Sie startet, wenn Sie Quorvane das nächste Mal öffnen.</translation>
    </message>
</context>
<context>
    <name>ClientUpdateError</name>
    <message>
        <source>The update server can’t be reached. Try again later.</source>
        <translation>Der Aktualisierungsserver ist nicht erreichbar. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The update information couldn’t be read.</source>
        <translation>Die Informationen zur Aktualisierung konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The update feed address must use https:// (or http:// on this computer).</source>
        <translation>Die Adresse des Aktualisierungs-Feeds muss https:// verwenden (oder http:// auf diesem Computer).</translation>
    </message>
    <message>
        <source>The update couldn’t be downloaded. Try again later.</source>
        <translation>Die Aktualisierung konnte nicht heruntergeladen werden. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The update download was incomplete.</source>
        <translation>Der Download der Aktualisierung war unvollständig.</translation>
    </message>
    <message>
        <source>The update download was larger than announced and was stopped.</source>
        <translation>Der Download der Aktualisierung war größer als angekündigt und wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The update isn’t signed by Quorvane and was not installed.</source>
        <translation>Die Aktualisierung ist nicht von Quorvane signiert und wurde nicht installiert.</translation>
    </message>
    <message>
        <source>The update’s signature names another version than the update feed, so it was not installed.</source>
        <translation>Die Signatur der Aktualisierung nennt eine andere Version als der Aktualisierungs-Feed, daher wurde sie nicht installiert.</translation>
    </message>
    <message>
        <source>This update isn’t newer than the running Quorvane, so it was not installed.</source>
        <translation>Diese Aktualisierung ist nicht neuer als das laufende Quorvane, daher wurde sie nicht installiert.</translation>
    </message>
    <message>
        <source>No update signing key is configured, so the update can’t be checked.</source>
        <translation>Es ist kein Signaturschlüssel für Aktualisierungen eingerichtet, daher lässt sich die Aktualisierung nicht prüfen.</translation>
    </message>
</context>
<context>
    <name>ClientUpdatePromptView</name>
    <message>
        <source>Install Update</source>
        <translation>Aktualisierung installieren</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ClientUpdateTexts</name>
    <message>
        <source>Quorvane %1 is available</source>
        <translation>Quorvane %1 ist verfügbar</translation>
    </message>
    <message>
        <source>You have version %1. Would you like to install the update now?</source>
        <translation>Sie haben Version %1. Möchten Sie die Aktualisierung jetzt installieren?</translation>
    </message>
    <message>
        <source>You have version %1. %2</source>
        <extracomment>%1 is the running version, %2 says how this copy is updated.</extracomment>
        <translation>Sie haben Version %1. %2</translation>
    </message>
    <message>
        <source>Click to see what’s new and how to install it.</source>
        <translation>Klicken Sie, um zu sehen, was neu ist und wie Sie es installieren.</translation>
    </message>
    <message>
        <source>Show Update</source>
        <translation>Aktualisierung anzeigen</translation>
    </message>
</context>
<context>
    <name>ComingSoonTag</name>
    <message>
        <source>Coming soon</source>
        <translation>Demnächst</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>sign in through the browser (or print the address to open)</source>
        <translation>im Browser anmelden (oder die zu öffnende Adresse ausgeben)</translation>
    </message>
    <message>
        <source>sign out and forget the stored sign-in</source>
        <translation>abmelden und die gespeicherte Anmeldung vergessen</translation>
    </message>
    <message>
        <source>show who is signed in and the membership</source>
        <translation>anzeigen, wer angemeldet ist und welche Mitgliedschaft besteht</translation>
    </message>
    <message>
        <source>list the catalog’s apps</source>
        <translation>die Apps des Katalogs auflisten</translation>
    </message>
    <message>
        <source>load the shelf and list its apps with their install state</source>
        <translation>das Sortiment laden und seine Apps mit ihrem Installationsstand auflisten</translation>
    </message>
    <message>
        <source>the shelf’s apps whose name, tagline or category matches</source>
        <translation>die Apps des Sortiments, deren Name, Slogan oder Kategorie passt</translation>
    </message>
    <message>
        <source>what the shelf tells about one app (--json: with its screenshots)</source>
        <translation>was das Sortiment über eine App sagt (--json: mit ihren Bildschirmfotos)</translation>
    </message>
    <message>
        <source>installed apps whose shelf version differs</source>
        <translation>installierte Apps, deren Version im Sortiment abweicht</translation>
    </message>
    <message>
        <source>Try “%1”.</source>
        <extracomment>%1 is the command to run for help, such as “quorvane install --help”.</extracomment>
        <translation>Versuchen Sie „%1“.</translation>
    </message>
    <message>
        <source>Usage: quorvane [--screenshot FILE.png] [URL]
       quorvane &lt;command&gt; [options]

Without a command, opens the Quorvane window (or brings the running one to the front and
hands it the URL).

Commands:
</source>
        <extracomment>The command line&apos;s help; keep the command names and options as they are.</extracomment>
        <translation>Aufruf: quorvane [--screenshot DATEI.png] [URL]
        quorvane &lt;Befehl&gt; [Optionen]

Ohne Befehl wird das Quorvane-Fenster geöffnet (oder das laufende in den Vordergrund geholt
und ihm die URL übergeben).

Befehle:
</translation>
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
        <translation>
Optionen:
  --screenshot DATEI.png            das Fenster zeichnen, sobald es fertig ist, speichern, beenden
  -h, --help                        diese Hilfe anzeigen
  -v, --version                     die Version des Programms anzeigen

Rückgabewert: 0 bei Erfolg, 1 bei einem Fehler, 2 bei falschem Aufruf.
</translation>
    </message>
    <message>
        <source>unknown command “%1”.</source>
        <translation>unbekannter Befehl „%1“.</translation>
    </message>
    <message>
        <source>download, check and install a shelf app</source>
        <translation>eine App aus dem Sortiment herunterladen, prüfen und installieren</translation>
    </message>
    <message>
        <source>install the shelf’s version of one app, or of every app with an update</source>
        <translation>die Version des Sortiments installieren, für eine App oder alle mit Aktualisierung</translation>
    </message>
    <message>
        <source>list the in-app notifications, newest first</source>
        <translation>die Benachrichtigungen auflisten, die neuesten zuerst</translation>
    </message>
    <message>
        <source>ask the update feed for a newer Quorvane</source>
        <translation>beim Aktualisierungs-Feed nach einem neueren Quorvane fragen</translation>
    </message>
    <message>
        <source>download, check and install a newer Quorvane into this installed copy</source>
        <translation>ein neueres Quorvane herunterladen, prüfen und in diese Installation einspielen</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 braucht einen Wert.</translation>
    </message>
    <message>
        <source>unknown option “%1”.</source>
        <translation>unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Usage: quorvane %1</source>
        <translation>Aufruf: quorvane %1</translation>
    </message>
    <message>
        <source>missing argument.</source>
        <translation>Argument fehlt.</translation>
    </message>
    <message>
        <source>unexpected argument “%1”.</source>
        <translation>unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>move an installed app to the Trash (--yes: delete it when the Trash cannot take it)</source>
        <translation>eine installierte App in den Papierkorb verschieben (--yes: löschen, wenn der Papierkorb sie nicht aufnehmen kann)</translation>
    </message>
    <message>
        <source>start an installed app</source>
        <translation>eine installierte App starten</translation>
    </message>
    <message>
        <source>put back the version an update replaced (again: the newer one comes back)</source>
        <translation>die von einem Update ersetzte Version zurückholen (noch einmal: die neuere kommt zurück)</translation>
    </message>
    <message>
        <source>update every outdated shelf app when the time is right, with no window</source>
        <translation>jede veraltete App aus dem Sortiment zur rechten Zeit aktualisieren, ohne Fenster</translation>
    </message>
    <message>
        <source>list the settings, or show or change one</source>
        <translation>die Einstellungen auflisten oder eine zeigen oder ändern</translation>
    </message>
</context>
<context>
    <name>DownloadProgressSession</name>
    <message>
        <source>The server sent another part of the file than asked for.</source>
        <translation>Der Server hat einen anderen Teil der Datei gesendet als angefordert.</translation>
    </message>
    <message>
        <source>Download longer than announced</source>
        <translation>Download länger als angekündigt</translation>
    </message>
    <message>
        <source>Download larger than 16 GiB</source>
        <translation>Download größer als 16 GiB</translation>
    </message>
    <message>
        <source>Connection closed</source>
        <translation>Verbindung geschlossen</translation>
    </message>
    <message>
        <source>The download was too slow.</source>
        <translation>Der Download war zu langsam.</translation>
    </message>
</context>
<context>
    <name>DownloadedAppsSection</name>
    <message>
        <source>Downloaded Apps</source>
        <translation>Heruntergeladene Apps</translation>
    </message>
</context>
<context>
    <name>FeaturedHero</name>
    <message>
        <source>Discover %1 on Quorvane →</source>
        <translation>%1 auf Quorvane entdecken →</translation>
    </message>
    <message>
        <source>%1 % of members like it · %2</source>
        <extracomment>The share of members who like an app, and the system it runs on: “92 % of members like it · Linux”.</extracomment>
        <translation>%1 % der Mitglieder mögen es · %2</translation>
    </message>
</context>
<context>
    <name>InstallButton</name>
    <message>
        <source>Cancel installation</source>
        <translation>Installation abbrechen</translation>
    </message>
</context>
<context>
    <name>InstallButtonBackend</name>
    <message>
        <source>%1 %2</source>
        <extracomment>What a screen reader says for an app&apos;s install button: %1 is the button&apos;s title (“Get”, “Open”, …), %2 the app&apos;s name.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 %2, locked</source>
        <extracomment>What a screen reader says for the button of an app the membership does not include: %1 is the button&apos;s title (“Join”), %2 the app&apos;s name.</extracomment>
        <translation>%1: %2, gesperrt</translation>
    </message>
    <message>
        <source>Cancel installing %1</source>
        <extracomment>What a screen reader says for the control that stops an app&apos;s installation; %1 is the app&apos;s name.</extracomment>
        <translation>Installation von %1 abbrechen</translation>
    </message>
    <message>
        <source>Installing %1</source>
        <extracomment>What a screen reader says for an installation&apos;s progress bar; %1 is the app&apos;s name.</extracomment>
        <translation>%1 wird installiert</translation>
    </message>
</context>
<context>
    <name>InstallButtonDecision</name>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Coming soon</source>
        <translation>Demnächst</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Updated</source>
        <translation>Aktualisiert</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>Geöffnet</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Finish sign-in in the browser, then click Update</source>
        <translation>Schließen Sie die Anmeldung im Browser ab und klicken Sie dann auf „Aktualisieren“</translation>
    </message>
    <message>
        <source>Finish sign-in in the browser, then click Install</source>
        <translation>Schließen Sie die Anmeldung im Browser ab und klicken Sie dann auf „Installieren“</translation>
    </message>
    <message>
        <source>Ready — click Open</source>
        <translation>Fertig – klicken Sie auf „Öffnen“</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
</context>
<context>
    <name>InstallCommands</name>
    <message>
        <source>Installed %1</source>
        <translation>%1 installiert</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>%1 geöffnet</translation>
    </message>
    <message>
        <source>--json goes with one app, not --all.</source>
        <translation>--json gilt für eine App, nicht für --all.</translation>
    </message>
</context>
<context>
    <name>InstallFailureText</name>
    <message>
        <source>its signature couldn’t be checked</source>
        <translation>ihre Signatur ließ sich nicht prüfen</translation>
    </message>
    <message>
        <source>the download was interrupted</source>
        <translation>der Download wurde unterbrochen</translation>
    </message>
    <message>
        <source>the download couldn’t be reached</source>
        <translation>der Download war nicht erreichbar</translation>
    </message>
    <message>
        <source>Quorvane’s service couldn’t be reached</source>
        <translation>der Dienst von Quorvane war nicht erreichbar</translation>
    </message>
    <message>
        <source>the service refused the download (%1)</source>
        <extracomment>%1 is the HTTP status the download&apos;s address answered with, as 403.</extracomment>
        <translation>der Dienst hat den Download verweigert (%1)</translation>
    </message>
    <message>
        <source>the archive holds files outside the app</source>
        <translation>das Archiv enthält Dateien außerhalb der App</translation>
    </message>
    <message>
        <source>the archive couldn’t be unpacked</source>
        <translation>das Archiv ließ sich nicht entpacken</translation>
    </message>
    <message>
        <source>the download holds no app</source>
        <translation>der Download enthält keine App</translation>
    </message>
    <message>
        <source>the download is older than the installed copy</source>
        <translation>der Download ist älter als die installierte Version</translation>
    </message>
    <message>
        <source>its files couldn’t be written</source>
        <translation>ihre Dateien ließen sich nicht schreiben</translation>
    </message>
    <message>
        <source>the service sent no download address</source>
        <translation>der Dienst hat keine Download-Adresse gesendet</translation>
    </message>
    <message>
        <source>something went wrong on the way</source>
        <translation>unterwegs ist etwas schiefgegangen</translation>
    </message>
    <message>
        <source>%1 wasn’t updated: %2.</source>
        <extracomment>%1 is the app&apos;s name, %2 why, as &quot;its signature couldn’t be checked&quot;.</extracomment>
        <translation>%1 wurde nicht aktualisiert: %2.</translation>
    </message>
    <message>
        <source>%1 wasn’t installed: %2.</source>
        <translation>%1 wurde nicht installiert: %2.</translation>
    </message>
    <message>
        <source>Couldn’t update %1: %2</source>
        <extracomment>%1 is the app&apos;s name, %2 what went wrong, as &quot;Connection refused&quot;.</extracomment>
        <translation>%1 konnte nicht aktualisiert werden: %2</translation>
    </message>
    <message>
        <source>Couldn’t install %1: %2</source>
        <translation>%1 konnte nicht installiert werden: %2</translation>
    </message>
</context>
<context>
    <name>InstallGate</name>
    <message>
        <source>Coming soon — not available to download yet</source>
        <translation>Demnächst – noch nicht zum Herunterladen verfügbar</translation>
    </message>
    <message>
        <source>Purchase a subscription to download apps.</source>
        <translation>Schließen Sie ein Abo ab, um Apps herunterzuladen.</translation>
    </message>
    <message>
        <source>coming soon, not available to download yet</source>
        <translation>bald verfügbar, noch nicht zum Laden bereit</translation>
    </message>
    <message>
        <source>needs a membership to download</source>
        <translation>zum Laden ist eine Mitgliedschaft nötig</translation>
    </message>
</context>
<context>
    <name>InstallProgressBar</name>
    <message>
        <source>Installation progress</source>
        <translation>Installationsfortschritt</translation>
    </message>
</context>
<context>
    <name>JsonObjectReader</name>
    <message>
        <source>The service’s answer couldn’t be read.</source>
        <translation>Die Antwort des Dienstes konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>KeptVersions</name>
    <message>
        <source>%1 is not installed.</source>
        <translation>%1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>No earlier version of %1 is kept.</source>
        <translation>Von %1 ist keine frühere Version aufbewahrt.</translation>
    </message>
    <message>
        <source>%1 is being changed by another Quorvane window or command.</source>
        <translation>%1 wird gerade von einem anderen Quorvane-Fenster oder -Befehl geändert.</translation>
    </message>
    <message>
        <source>The kept version of %1 no longer passes its signature check. It was deleted; the installed version stays.</source>
        <translation>Die aufbewahrte Version von %1 besteht die Signaturprüfung nicht mehr. Sie wurde gelöscht; die installierte Version bleibt.</translation>
    </message>
    <message>
        <source>Could not revert %1: %2</source>
        <translation>%1 konnte nicht zurückgesetzt werden: %2</translation>
    </message>
    <message>
        <source>Reverted %1 to %2.</source>
        <translation>%1 wurde auf %2 zurückgesetzt.</translation>
    </message>
    <message>
        <source>Removed the kept version %1 of %2 (%3) to make room.</source>
        <translation>Die aufbewahrte Version %1 von %2 (%3) wurde gelöscht, um Platz zu schaffen.</translation>
    </message>
    <message>
        <source>Removed the kept versions %1 (%2) to make room.</source>
        <translation>Die aufbewahrten Versionen %1 (%2) wurden gelöscht, um Platz zu schaffen.</translation>
    </message>
    <message>
        <source>no publisher key to check it with.</source>
        <translation>kein Herausgeberschlüssel, um sie zu prüfen.</translation>
    </message>
</context>
<context>
    <name>KeychainError</name>
    <message>
        <source>We couldn’t save your sign-in. Please try again.</source>
        <translation>Ihre Anmeldung konnte nicht gespeichert werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No keyring (Secret Service) is available, so the sign-in lasts until Quorvane quits.</source>
        <translation>Es ist kein Schlüsselbund (Secret Service) verfügbar, daher gilt die Anmeldung nur, bis Quorvane beendet wird.</translation>
    </message>
    <message>
        <source>Your keyring is locked. Unlock it to use your saved sign-in.</source>
        <translation>Ihr Schlüsselbund ist gesperrt. Entsperren Sie ihn, um Ihre gespeicherte Anmeldung zu verwenden.</translation>
    </message>
    <message>
        <source>We couldn’t save your sign-in. Sign out, then sign in again.</source>
        <translation>Ihre Anmeldung konnte nicht gespeichert werden. Melden Sie sich ab und dann erneut an.</translation>
    </message>
    <message>
        <source>Something went wrong while signing in. Please try again.</source>
        <translation>Bei der Anmeldung ist etwas schiefgelaufen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The saved sign-in couldn’t be read. Sign in again.</source>
        <translation>Die gespeicherte Anmeldung konnte nicht gelesen werden. Melden Sie sich erneut an.</translation>
    </message>
</context>
<context>
    <name>LocaleText</name>
    <message>
        <source>1 byte</source>
        <translation>1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation>%1 kB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 TB</translation>
    </message>
    <message>
        <source>%1 PB</source>
        <translation>%1 PB</translation>
    </message>
    <message>
        <source>MMM d, yyyy</source>
        <extracomment>The pattern of a date in QLocale&apos;s format letters: MMM the month abbreviated, d the day, yyyy the year. Order and punctuation as your language writes a date.</extracomment>
        <translation>d. MMM yyyy</translation>
    </message>
</context>
<context>
    <name>LoopbackServerError</name>
    <message>
        <source>Could not start local sign-in listener on port %1.</source>
        <translation>Der lokale Empfänger für die Anmeldung ließ sich auf Port %1 nicht starten.</translation>
    </message>
    <message>
        <source>Sign-in timed out waiting for the browser.</source>
        <translation>Die Anmeldung hat zu lange auf den Browser gewartet.</translation>
    </message>
    <message>
        <source>Sign-in cancelled.</source>
        <translation>Anmeldung abgebrochen.</translation>
    </message>
</context>
<context>
    <name>MainShellBackend</name>
    <message>
        <source>You’re offline. Quorvane shows what it last loaded.</source>
        <translation>Sie sind offline. Quorvane zeigt, was zuletzt geladen wurde.</translation>
    </message>
    <message>
        <source>Quorvane’s service isn’t answering right now.</source>
        <translation>Der Dienst von Quorvane antwortet gerade nicht.</translation>
    </message>
</context>
<context>
    <name>MainShellView</name>
    <message>
        <source>Hide Sidebar</source>
        <translation>Seitenleiste ausblenden</translation>
    </message>
    <message>
        <source>Show Sidebar</source>
        <translation>Seitenleiste einblenden</translation>
    </message>
</context>
<context>
    <name>NotificationCommands</name>
    <message>
        <source>just now</source>
        <translation>gerade eben</translation>
    </message>
    <message numerus="yes">
        <source>%Ln min ago</source>
        <translation>
            <numerusform>vor %Ln Min.</numerusform>
            <numerusform>vor %Ln Min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln h ago</source>
        <translation>
            <numerusform>vor %Ln Std.</numerusform>
            <numerusform>vor %Ln Std.</numerusform>
        </translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>gestern</translation>
    </message>
    <message numerus="yes">
        <source>%Ln days ago</source>
        <translation>
            <numerusform>vor %Ln Tag</numerusform>
            <numerusform>vor %Ln Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>No notifications.</source>
        <translation>Keine Benachrichtigungen.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln unread</source>
        <translation>
            <numerusform>%Ln ungelesen</numerusform>
            <numerusform>%Ln ungelesen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotificationRow</name>
    <message>
        <source>Unread</source>
        <translation>Ungelesen</translation>
    </message>
</context>
<context>
    <name>NotificationTemplates</name>
    <message>
        <source>%1 update ready</source>
        <translation>Aktualisierung für %1 bereit</translation>
    </message>
    <message>
        <source>%1 left coming soon — a new build is ready for your installed copy.</source>
        <translation>%1 ist jetzt erschienen – für Ihre installierte Kopie ist ein neuer Build bereit.</translation>
    </message>
    <message>
        <source>%1 is available to download</source>
        <translation>%1 kann heruntergeladen werden</translation>
    </message>
    <message>
        <source>%1 left coming soon and is ready for members.</source>
        <translation>%1 ist jetzt erschienen und steht Mitgliedern bereit.</translation>
    </message>
    <message>
        <source>New on the shelf: %1</source>
        <translation>Neu im Sortiment: %1</translation>
    </message>
    <message>
        <source>A featured banner for %1 just landed in Explore.</source>
        <translation>Unter „Entdecken“ gibt es jetzt ein Banner für %1.</translation>
    </message>
    <message>
        <source>%1 %2 is ready</source>
        <translation>%1 %2 ist bereit</translation>
    </message>
    <message>
        <source>You have %1. Open Updates to install %2.</source>
        <translation>Sie haben %1. Öffnen Sie „Aktualisierungen“, um %2 zu installieren.</translation>
    </message>
    <message>
        <source>Sign in to unlock membership</source>
        <translation>Anmelden und Mitgliedschaft freischalten</translation>
    </message>
    <message>
        <source>Sign in with your Quorvane account to start your trial and install shelf apps.</source>
        <translation>Melden Sie sich mit Ihrem Quorvane-Konto an, um die Testphase zu beginnen und Apps aus dem Sortiment zu installieren.</translation>
    </message>
    <message>
        <source>Start your free trial</source>
        <translation>Jetzt kostenlos testen</translation>
    </message>
    <message>
        <source>Browse pricing and unlock the shelf apps included with membership.</source>
        <translation>Sehen Sie sich die Preise an und schalten Sie die Apps frei, die zur Mitgliedschaft gehören.</translation>
    </message>
    <message>
        <source>Membership active</source>
        <translation>Mitgliedschaft aktiv</translation>
    </message>
    <message>
        <source>Your membership is live — download apps from the shelf anytime.</source>
        <translation>Ihre Mitgliedschaft ist aktiv – laden Sie jederzeit Apps aus dem Sortiment.</translation>
    </message>
    <message>
        <source>Your free trial is active</source>
        <translation>Ihre kostenlose Testphase läuft</translation>
    </message>
    <message>
        <source>Browse the shelf and install apps included with membership.</source>
        <translation>Stöbern Sie im Sortiment und installieren Sie Apps, die zur Mitgliedschaft gehören.</translation>
    </message>
    <message>
        <source>Your free trial ends today</source>
        <translation>Ihre kostenlose Testphase endet heute</translation>
    </message>
    <message>
        <source>Trial ends in 1 day</source>
        <translation>Testphase endet in 1 Tag</translation>
    </message>
    <message numerus="yes">
        <source>Trial ends in %Ln days</source>
        <translation>
            <numerusform>Testphase endet in %Ln Tag</numerusform>
            <numerusform>Testphase endet in %Ln Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel anytime in Billing before you’re charged, or keep membership to stay unlocked.</source>
        <translation>Kündigen Sie jederzeit unter „Abrechnung“, bevor etwas berechnet wird, oder behalten Sie die Mitgliedschaft, damit alles freigeschaltet bleibt.</translation>
    </message>
    <message>
        <source>Billing issue on your membership</source>
        <translation>Problem bei der Abrechnung Ihrer Mitgliedschaft</translation>
    </message>
    <message>
        <source>Your latest payment didn’t go through. Update your card in Billing to keep access.</source>
        <translation>Ihre letzte Zahlung ist nicht durchgegangen. Aktualisieren Sie Ihre Karte unter „Abrechnung“, um den Zugang zu behalten.</translation>
    </message>
</context>
<context>
    <name>NotificationTexts</name>
    <message>
        <source>App update</source>
        <translation>App-Aktualisierung</translation>
    </message>
    <message>
        <source>New app</source>
        <translation>Neue App</translation>
    </message>
    <message>
        <source>Membership</source>
        <translation>Mitgliedschaft</translation>
    </message>
    <message>
        <source>Shelf</source>
        <translation>Sortiment</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Aktualisierung installieren</translation>
    </message>
    <message>
        <source>View updates</source>
        <translation>Aktualisierungen ansehen</translation>
    </message>
    <message>
        <source>Open Explore</source>
        <translation>„Entdecken“ öffnen</translation>
    </message>
    <message>
        <source>Open Billing</source>
        <translation>„Abrechnung“ öffnen</translation>
    </message>
    <message>
        <source>View pricing</source>
        <translation>Preise ansehen</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Gerade eben</translation>
    </message>
    <message numerus="yes">
        <source>%Lnm ago</source>
        <translation>
            <numerusform>vor %Ln Min.</numerusform>
            <numerusform>vor %Ln Min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Lnh ago</source>
        <translation>
            <numerusform>vor %Ln Std.</numerusform>
            <numerusform>vor %Ln Std.</numerusform>
        </translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message numerus="yes">
        <source>%Lnd ago</source>
        <translation>
            <numerusform>vor %Ln Tag</numerusform>
            <numerusform>vor %Ln Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>You’re up to date</source>
        <translation>Sie sind auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>Shelf, apps, and membership</source>
        <translation>Sortiment, Apps und Mitgliedschaft</translation>
    </message>
    <message numerus="yes">
        <source>All caught up · %Ln recent</source>
        <translation>
            <numerusform>Alles gelesen · %Ln Benachrichtigung</numerusform>
            <numerusform>Alles gelesen · %Ln Benachrichtigungen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotificationsPanelHeader</name>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Mark all read</source>
        <translation>Alle gelesen</translation>
    </message>
    <message>
        <source>Mark every notification as read</source>
        <translation>Alle Benachrichtigungen als gelesen markieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message numerus="yes">
        <source>%Ln new for you</source>
        <translation>
            <numerusform>%Ln neue für Sie</numerusform>
            <numerusform>%Ln neue für Sie</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotificationsPanelView</name>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>You’re all caught up</source>
        <translation>Sie haben alles gelesen</translation>
    </message>
    <message>
        <source>New apps, updates, and membership notes will land here.</source>
        <translation>Neue Apps, Aktualisierungen und Hinweise zur Mitgliedschaft erscheinen hier.</translation>
    </message>
</context>
<context>
    <name>OAuthClient</name>
    <message>
        <source>The request timed out.</source>
        <translation>Die Anfrage hat zu lange gedauert.</translation>
    </message>
    <message>
        <source>Invalid JSON</source>
        <translation>Ungültiges JSON</translation>
    </message>
</context>
<context>
    <name>OAuthClientError</name>
    <message>
        <source>Sign-in was cancelled or denied. Please try again.</source>
        <translation>Die Anmeldung wurde abgebrochen oder abgelehnt. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>We couldn’t complete sign-in. Please try again.</source>
        <translation>Die Anmeldung konnte nicht abgeschlossen werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Sign-in didn’t finish correctly. Please try again.</source>
        <translation>Die Anmeldung wurde nicht richtig abgeschlossen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Sign-in cancelled.</source>
        <translation>Anmeldung abgebrochen.</translation>
    </message>
    <message>
        <source>We couldn’t open your browser to sign in. Please try again.</source>
        <translation>Ihr Browser konnte für die Anmeldung nicht geöffnet werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No sign-in in progress. Click Sign in again.</source>
        <translation>Es läuft keine Anmeldung. Klicken Sie erneut auf „Anmelden“.</translation>
    </message>
</context>
<context>
    <name>OAuthConfig</name>
    <message>
        <source>The service address “%1” can’t be used: %2</source>
        <translation>Die Dienstadresse „%1“ kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>it is not a web address.</source>
        <translation>Sie ist keine Webadresse.</translation>
    </message>
    <message>
        <source>use https://, or http:// on this computer only (127.0.0.1, ::1, localhost).</source>
        <translation>Verwenden Sie https:// oder http:// nur auf diesem Computer (127.0.0.1, ::1, localhost).</translation>
    </message>
    <message>
        <source>give the scheme, host and port only, with no path or query.</source>
        <translation>Geben Sie nur Schema, Host und Port an, ohne Pfad oder Abfrage.</translation>
    </message>
</context>
<context>
    <name>OfflineBar</name>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
</context>
<context>
    <name>ProfileMenuView</name>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
</context>
<context>
    <name>PromotionalBannerCarouselView</name>
    <message>
        <source>Featured apps</source>
        <translation>Empfohlene Apps</translation>
    </message>
</context>
<context>
    <name>QuorvaneAppsSection</name>
    <message>
        <source>Quorvane Apps</source>
        <translation>Quorvane-Apps</translation>
    </message>
</context>
<context>
    <name>RecentUpdatesModel</name>
    <message>
        <source>Today, %1</source>
        <extracomment>When an app was updated; %1 is the time of day.</extracomment>
        <translation>Heute, %1</translation>
    </message>
    <message>
        <source>Yesterday, %1</source>
        <extracomment>When an app was updated; %1 is the time of day.</extracomment>
        <translation>Gestern, %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>When an app was updated; %1 is the date, %2 the time of day.</extracomment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>RecentlyUpdatedSection</name>
    <message>
        <source>Recently updated</source>
        <translation>Kürzlich aktualisiert</translation>
    </message>
</context>
<context>
    <name>RemoveAppSheet</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>RemoveCommand</name>
    <message>
        <source>Delete %1 permanently? This cannot be undone. [y/N] </source>
        <extracomment>The answer is read as yes only for “y” or “yes”; keep [y/N] as it is.</extracomment>
        <translation>%1 endgültig löschen? Das lässt sich nicht rückgängig machen. [y/N] </translation>
    </message>
    <message>
        <source>Nothing was removed. Add --yes to delete it permanently.</source>
        <translation>Es wurde nichts entfernt. Mit --yes wird die App endgültig gelöscht.</translation>
    </message>
    <message>
        <source>Nothing was removed.</source>
        <translation>Es wurde nichts entfernt.</translation>
    </message>
</context>
<context>
    <name>RevertCommand</name>
    <message>
        <source>%1 is kept; revert again to go back.</source>
        <translation>%1 bleibt aufbewahrt; erneutes Zurücksetzen holt sie zurück.</translation>
    </message>
</context>
<context>
    <name>Screenshot</name>
    <message>
        <source>The window closed before it could be captured.</source>
        <translation>Das Fenster wurde geschlossen, bevor es aufgenommen werden konnte.</translation>
    </message>
    <message>
        <source>Couldn’t write the picture to %1.</source>
        <translation>Das Bild konnte nicht nach %1 geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>ScreenshotViewer</name>
    <message>
        <source>Previous Screenshot</source>
        <translation>Vorheriges Bildschirmfoto</translation>
    </message>
    <message>
        <source>Next Screenshot</source>
        <translation>Nächstes Bildschirmfoto</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>SettingsCommand</name>
    <message>
        <source>the install folder is set with QUORVANE_INSTALL_ROOT.</source>
        <translation>der Installationsordner wird mit QUORVANE_INSTALL_ROOT festgelegt.</translation>
    </message>
    <message>
        <source>unknown setting “%1”. Settings: %2.</source>
        <extracomment>%1 is what was typed, %2 the list of settings.</extracomment>
        <translation>unbekannte Einstellung „%1“. Einstellungen: %2.</translation>
    </message>
    <message>
        <source>“%1” is not a value for %2; use on or off.</source>
        <extracomment>%1 is what was typed, %2 the setting.</extracomment>
        <translation>„%1“ ist kein Wert für %2; verwende on oder off.</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Install folder</source>
        <translation>Installationsordner</translation>
    </message>
    <message>
        <source>Show in Files</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>ShelfDecodingError</name>
    <message>
        <source>The data couldn’t be read because it is missing.</source>
        <translation>Die Daten konnten nicht gelesen werden, weil sie fehlen.</translation>
    </message>
    <message>
        <source>The data couldn’t be read because it isn’t in the correct format.</source>
        <translation>Die Daten konnten nicht gelesen werden, weil sie nicht das richtige Format haben.</translation>
    </message>
</context>
<context>
    <name>ShelfDestination</name>
    <message>
        <source>Explore</source>
        <translation>Entdecken</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Search: %1</source>
        <translation>Suche: %1</translation>
    </message>
</context>
<context>
    <name>ShelfFetchError</name>
    <message>
        <source>The operation couldn’t be completed. (The server answered with status %1.)</source>
        <translation>Der Vorgang konnte nicht abgeschlossen werden. (Der Server antwortete mit Status %1.)</translation>
    </message>
    <message>
        <source>The operation couldn’t be completed. (The server’s answer could not be used.)</source>
        <translation>Der Vorgang konnte nicht abgeschlossen werden. (Die Antwort des Servers war nicht verwendbar.)</translation>
    </message>
</context>
<context>
    <name>ShelfPage</name>
    <message>
        <source>Page %1</source>
        <extracomment>One page of a shelf&apos;s apps, read by screen readers.</extracomment>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>ShelfPlaceholder</name>
    <message>
        <source>Loading the shelf…</source>
        <translation>Das Sortiment wird geladen …</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
</context>
<context>
    <name>ShelfService</name>
    <message>
        <source>The request timed out.</source>
        <translation>Die Anfrage hat zu lange gedauert.</translation>
    </message>
</context>
<context>
    <name>ShellNavigation</name>
    <message>
        <source>Search results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>All apps</source>
        <translation>Alle Apps</translation>
    </message>
    <message>
        <source>Matching “%1”</source>
        <translation>Treffer für „%1“</translation>
    </message>
    <message>
        <source>No apps match “%1”.</source>
        <translation>Keine Apps passen zu „%1“.</translation>
    </message>
    <message>
        <source>No apps match this view yet.</source>
        <translation>Noch keine passenden Apps.</translation>
    </message>
    <message>
        <source>Last checked just now</source>
        <translation>Zuletzt geprüft: gerade eben</translation>
    </message>
    <message>
        <source>Last checked a minute ago</source>
        <translation>Zuletzt geprüft: vor einer Minute</translation>
    </message>
    <message numerus="yes">
        <source>Last checked %Ln minutes ago</source>
        <translation>
            <numerusform>Zuletzt geprüft: vor %Ln Minute</numerusform>
            <numerusform>Zuletzt geprüft: vor %Ln Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>Last checked an hour ago</source>
        <translation>Zuletzt geprüft: vor einer Stunde</translation>
    </message>
    <message numerus="yes">
        <source>Last checked %Ln hours ago</source>
        <translation>
            <numerusform>Zuletzt geprüft: vor %Ln Stunde</numerusform>
            <numerusform>Zuletzt geprüft: vor %Ln Stunden</numerusform>
        </translation>
    </message>
    <message>
        <source>Last checked on %1</source>
        <extracomment>%1 is a date, as 3 Jan 2027.</extracomment>
        <translation>Zuletzt geprüft am %1</translation>
    </message>
</context>
<context>
    <name>SidebarSearchBar</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Suche leeren</translation>
    </message>
</context>
<context>
    <name>UpdateAllSequence</name>
    <message>
        <source>Updated 1 app.</source>
        <translation>1 App aktualisiert.</translation>
    </message>
    <message numerus="yes">
        <source>Updated %Ln apps.</source>
        <translation>
            <numerusform>%Ln App aktualisiert.</numerusform>
            <numerusform>%Ln Apps aktualisiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Updated %1 of 1 app. Not updated: %2.</source>
        <extracomment>%1 is how many were updated, %2 the names of the apps that were not.</extracomment>
        <translation>%1 von 1 App aktualisiert. Nicht aktualisiert: %2.</translation>
    </message>
    <message numerus="yes">
        <source>Updated %1 of %Ln apps. Not updated: %2.</source>
        <extracomment>%1 is how many were updated, %2 the names of the apps that were not.</extracomment>
        <translation>
            <numerusform>%1 von %Ln App aktualisiert. Nicht aktualisiert: %2.</numerusform>
            <numerusform>%1 von %Ln Apps aktualisiert. Nicht aktualisiert: %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Installed shelf apps are up to date.</source>
        <translation>Die installierten Apps aus dem Sortiment sind auf dem neuesten Stand.</translation>
    </message>
</context>
<context>
    <name>UpdaterWindow</name>
    <message>
        <source>Software Update</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Aktualisierung installieren</translation>
    </message>
    <message>
        <source>Relaunch Quorvane</source>
        <translation>Quorvane neu starten</translation>
    </message>
</context>
<context>
    <name>UpdaterWindowPresenter</name>
    <message>
        <source>Checking for updates…</source>
        <translation>Suche nach Aktualisierungen …</translation>
    </message>
    <message>
        <source>Quorvane is up to date.</source>
        <translation>Quorvane ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Update error</source>
        <translation>Fehler bei der Aktualisierung</translation>
    </message>
    <message>
        <source>Version %1 is the newest version available.</source>
        <translation>Version %1 ist die neueste verfügbare Version.</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <translation>Wird heruntergeladen …</translation>
    </message>
    <message>
        <source>Installing…</source>
        <translation>Wird installiert …</translation>
    </message>
    <message>
        <source>Relaunch Quorvane to start the new version.</source>
        <translation>Starten Sie Quorvane neu, um die neue Version zu verwenden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>UpdatesAppsView</name>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>Update All</source>
        <translation>Alle aktualisieren</translation>
    </message>
    <message>
        <source>Nothing to update</source>
        <translation>Nichts zu aktualisieren</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Suche nach Aktualisierungen …</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Jetzt prüfen</translation>
    </message>
    <message>
        <source>Get your first app</source>
        <translation>Holen Sie sich Ihre erste App</translation>
    </message>
    <message>
        <source>Apps you get from the shelf show up here when they have an update.</source>
        <translation>Apps aus dem Sortiment erscheinen hier, sobald es eine Aktualisierung für sie gibt.</translation>
    </message>
    <message>
        <source>Explore Apps</source>
        <translation>Apps entdecken</translation>
    </message>
</context>
<context>
    <name>UpdatesListModel</name>
    <message>
        <source>1 update available.</source>
        <translation>1 Aktualisierung verfügbar.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln updates available.</source>
        <translation>
            <numerusform>%Ln Aktualisierung verfügbar.</numerusform>
            <numerusform>%Ln Aktualisierungen verfügbar.</numerusform>
        </translation>
    </message>
    <message>
        <source>When a published shelf app has a newer version than the copy in %1, it will show up here.</source>
        <extracomment>%1 is the install folder, such as ~/Applications/Quorvane.</extracomment>
        <translation>Sobald eine App im Sortiment neuer ist als die Kopie in %1, erscheint sie hier.</translation>
    </message>
    <message>
        <source>No shelf apps installed yet.</source>
        <translation>Noch keine Apps aus dem Sortiment installiert.</translation>
    </message>
</context>
<context>
    <name>WindowApp</name>
    <message>
        <source>--screenshot needs a file name.</source>
        <translation>--screenshot braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>“%1” is not a URL.</source>
        <translation>„%1“ ist keine URL.</translation>
    </message>
    <message>
        <source>another window is starting; continuing without URL hand-over.</source>
        <translation>ein anderes Fenster startet gerade; es geht ohne Übergabe der URL weiter.</translation>
    </message>
    <message>
        <source>the open window didn’t take the link.</source>
        <translation>das geöffnete Fenster hat den Link nicht angenommen.</translation>
    </message>
</context>
</TS>
