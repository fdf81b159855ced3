<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FineTune</name>
    <message>
        <source>The playing speed is a percentage from 10 to 200; %1 is outside it.</source>
        <translation>Das Wiedergabetempo ist ein Prozentwert von 10 bis 200; %1 liegt außerhalb.</translation>
    </message>
    <message>
        <source>The position for the current file is from 0 to %1 seconds (00:00 to %2); %3 seconds is beyond it.</source>
        <translation>Die Position in der aktuellen Datei reicht von 0 bis %1 Sekunden (00:00 bis %2); %3 Sekunden liegen außerhalb.</translation>
    </message>
    <message>
        <source>Enter the required media position in a hh:mm:ss format, or in seconds. For example &apos;1:20:15&apos; or &apos;320&apos; (without the quotes)</source>
        <translation>Geben Sie die gewünschte Position im Format hh:mm:ss oder in Sekunden ein, zum Beispiel &apos;1:20:15&apos; oder &apos;320&apos; (ohne Anführungszeichen)</translation>
    </message>
    <message>
        <source>Enter media position</source>
        <translation>Position eingeben</translation>
    </message>
    <message>
        <source>Enter playing speed percentage. Accepted values are 10-200</source>
        <translation>Wiedergabetempo in Prozent eingeben. Zulässig sind 10-200</translation>
    </message>
    <message>
        <source>Enter playing speed</source>
        <translation>Tempo eingeben</translation>
    </message>
    <message>
        <source>The largest value accepted for the current file is %1 or %2</source>
        <translation>Der größte zulässige Wert für die aktuelle Datei ist %1 oder %2</translation>
    </message>
</context>
<context>
    <name>PopUpMenu</name>
    <message>
        <source>File Info</source>
        <translation>Dateiinfo</translation>
    </message>
    <message>
        <source>Fine tune</source>
        <translation>Feineinstellung</translation>
    </message>
    <message>
        <source>Playing Position</source>
        <translation>Wiedergabeposition</translation>
    </message>
    <message>
        <source>Playing Speed</source>
        <translation>Wiedergabetempo</translation>
    </message>
    <message>
        <source>Stop after the current entry</source>
        <translation>Nach diesem Eintrag anhalten</translation>
    </message>
    <message>
        <source>Equalizer	Alt+E</source>
        <translation>Equalizer	Alt+E</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>File Type Associations</source>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About Zel_Player</source>
        <translation>Über Zel_Player</translation>
    </message>
    <message>
        <source>Open URL…	Ctrl+L</source>
        <translation>Adresse öffnen…	Ctrl+L</translation>
    </message>
</context>
<context>
    <name>frmFileTypes</name>
    <message>
        <source>Select the file types you&apos;d like to associate with the Player. Zel_Player then becomes the default application for them: opening such a file from the file manager or the desktop plays it here. Each click selects or deselects one type, so several can be selected; a type deselected and saved goes back to the program that had it before.</source>
        <translation>Wählen Sie die Dateitypen, die Sie mit dem Player verknüpfen möchten. Zel_Player wird dann ihre Standardanwendung: Eine solche Datei aus der Dateiverwaltung oder vom Desktop geöffnet, spielt hier. Jeder Klick wählt einen Typ aus oder ab, also lassen sich mehrere wählen; ein abgewählter und gespeicherter Typ geht an das Programm zurück, das ihn vorher hatte.</translation>
    </message>
    <message>
        <source>File Type handling</source>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <source>File types</source>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save and Exit</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Not every file type could be changed as chosen:

</source>
        <translation>Nicht jeder Dateityp konnte wie gewählt geändert werden:

</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Allow Multiple Instances</source>
        <translation>Mehrere Instanzen erlauben</translation>
    </message>
    <message>
        <source>Set Transparency level</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Start playing Videos in...</source>
        <translation>Videos abspielen in...</translation>
    </message>
    <message>
        <source>100% Resolution</source>
        <translation>100 % Auflösung</translation>
    </message>
    <message>
        <source>200% Resolution</source>
        <translation>200 % Auflösung</translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>PlayList Settings</source>
        <translation>Wiedergabeliste</translation>
    </message>
    <message>
        <source>Playlist Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Dock Playlist on main window</source>
        <translation>Liste am Hauptfenster andocken</translation>
    </message>
    <message>
        <source>Play files in random order (shuffle)</source>
        <translation>Zufällige Reihenfolge</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>File Types</source>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <source>About Zel_Player</source>
        <translation>Über Zel_Player</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>PlayList Order</source>
        <translation>Reihenfolge</translation>
    </message>
    <message>
        <source>Keep the playlist sorted by file name</source>
        <translation>Liste nach Dateinamen sortiert halten</translation>
    </message>
    <message>
        <source>Opening files replaces the playlist</source>
        <translation>Öffnen ersetzt die Liste</translation>
    </message>
    <message>
        <source>Show file names in the playlist</source>
        <translation>Dateinamen in der Liste zeigen</translation>
    </message>
    <message>
        <source>At the end of the playlist:</source>
        <translation>Am Ende der Liste:</translation>
    </message>
    <message>
        <source>start again</source>
        <translation>von vorn beginnen</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>anhalten</translation>
    </message>
    <message>
        <source>Resume playback on startup</source>
        <translation>Beim Start fortsetzen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Playlist and Sound</source>
        <translation>Liste und Klang</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Track gain</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Album gain</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>ReplayGain</source>
        <translation>ReplayGain</translation>
    </message>
    <message>
        <source>Pre-amp </source>
        <translation>Vorverst. </translation>
    </message>
    <message>
        <source>ReplayGain pre-amp</source>
        <translation>ReplayGain-Vorverstärkung</translation>
    </message>
    <message>
        <source>Untagged </source>
        <translation>Ohne Tag </translation>
    </message>
    <message>
        <source>Gain of files without ReplayGain tags</source>
        <translation>Verstärkung für Dateien ohne ReplayGain-Tags</translation>
    </message>
    <message>
        <source>Prevent clipping</source>
        <translation>Übersteuern verhindern</translation>
    </message>
    <message>
        <source>ReplayGain mode</source>
        <translation>ReplayGain-Modus</translation>
    </message>
    <message>
        <source>Shut down the whole player
when closing a movie window</source>
        <translation>Beim Schließen eines Videos
den Player beenden</translation>
    </message>
    <message>
        <source>Show file names in the panel&apos;s caption</source>
        <translation>Dateinamen im Bedienfeld zeigen</translation>
    </message>
</context>
<context>
    <name>frmPlayList</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Load PlayList</source>
        <translation>Liste laden</translation>
    </message>
    <message>
        <source>Append PlayList</source>
        <translation>Liste anhängen</translation>
    </message>
    <message>
        <source>Save PlayList</source>
        <translation>Liste speichern</translation>
    </message>
    <message>
        <source>Play files in Random order</source>
        <translation>Zufällige Reihenfolge</translation>
    </message>
    <message>
        <source>Filetype Filter</source>
        <translation>Dateitypfilter</translation>
    </message>
    <message>
        <source>Find file (search playlist)</source>
        <translation>Datei suchen (in der Liste)</translation>
    </message>
    <message>
        <source>Clear Playlist</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Delete file from disk</source>
        <translation>Datei von der Platte löschen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzu</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entf.</translation>
    </message>
    <message>
        <source>PlayList</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ordnen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>By File Name</source>
        <translation>Nach Dateiname</translation>
    </message>
    <message>
        <source>By Folder and File Name</source>
        <translation>Nach Ordner und Dateiname</translation>
    </message>
    <message>
        <source>By Title</source>
        <translation>Nach Titel</translation>
    </message>
    <message>
        <source>By Artist</source>
        <translation>Nach Interpret</translation>
    </message>
    <message>
        <source>By Album</source>
        <translation>Nach Album</translation>
    </message>
    <message>
        <source>By Album and Track Number</source>
        <translation>Nach Album und Titelnummer</translation>
    </message>
    <message>
        <source>PlayList - %1 %2 in list</source>
        <translation>Liste - %1 %2</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>%1 will be moved to the trash and removed from the playlist.
Do you wish to continue?</source>
        <translation>%1 wird in den Papierkorb verschoben und aus der Liste entfernt.
Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Confirm delete</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>%1 cannot be moved to the trash.
Delete it permanently?</source>
        <translation>%1 kann nicht in den Papierkorb verschoben werden.
Endgültig löschen?</translation>
    </message>
    <message>
        <source>The file %1 could not be deleted; it stays in the playlist.</source>
        <translation>Die Datei %1 konnte nicht gelöscht werden; sie bleibt in der Liste.</translation>
    </message>
    <message>
        <source>Enter the text string you want to search for</source>
        <translation>Geben Sie den gesuchten Text ein</translation>
    </message>
    <message>
        <source>Find file</source>
        <translation>Datei suchen</translation>
    </message>
    <message>
        <source>Do you wish to play the found file now?</source>
        <translation>Die gefundene Datei jetzt abspielen?</translation>
    </message>
    <message>
        <source>Play file?</source>
        <translation>Datei abspielen?</translation>
    </message>
    <message>
        <source>Select A Directory to add</source>
        <translation>Ordner zum Hinzufügen wählen</translation>
    </message>
    <message>
        <source>Add Directory</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>1 file left out</source>
        <translation>1 Datei ausgelassen</translation>
    </message>
    <message>
        <source>%1 files left out</source>
        <translation>%1 Dateien ausgelassen</translation>
    </message>
</context>
</TS>
