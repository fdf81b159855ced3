<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Cmdlg</name>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>All Supported Types</source>
        <translation>Alle unterstützten Typen</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Filme</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>PlayLists</source>
        <translation>Wiedergabelisten</translation>
    </message>
    <message>
        <source>M3U PlayLists</source>
        <translation>M3U-Wiedergabelisten</translation>
    </message>
    <message>
        <source>M3U8 PlayLists</source>
        <translation>M3U8-Wiedergabelisten</translation>
    </message>
    <message>
        <source>All Pictures</source>
        <translation>Alle Bilder</translation>
    </message>
    <message>
        <source>%1 Pictures</source>
        <translation>%1-Bilder</translation>
    </message>
</context>
<context>
    <name>FactTexts</name>
    <message>
        <source>%1 channels</source>
        <translation>%1 Kanäle</translation>
    </message>
</context>
<context>
    <name>FileFacts</name>
    <message>
        <source>PCM (float)</source>
        <translation>PCM (Gleitkomma)</translation>
    </message>
    <message>
        <source>WAV (format %1)</source>
        <translation>WAV (Format %1)</translation>
    </message>
    <message>
        <source>MPEG audio layer %1</source>
        <translation>MPEG-Audio Layer %1</translation>
    </message>
</context>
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
    <name>Functions</name>
    <message>
        <source>%1 byte</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
</context>
<context>
    <name>GstPropertyDialog</name>
    <message>
        <source>%1 Properties</source>
        <translation>Eigenschaften von %1</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>Klasse:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
</context>
<context>
    <name>HelpManual</name>
    <message>
        <source>The manual could not be read (%1).</source>
        <translation>Das Handbuch konnte nicht gelesen werden (%1).</translation>
    </message>
</context>
<context>
    <name>Hotkeys</name>
    <message>
        <source>Right arrow</source>
        <translation>Pfeil nach rechts</translation>
    </message>
    <message>
        <source>5 seconds forward</source>
        <translation>5 Sekunden vor</translation>
    </message>
    <message>
        <source>Left arrow</source>
        <translation>Pfeil nach links</translation>
    </message>
    <message>
        <source>5 seconds back</source>
        <translation>5 Sekunden zurück</translation>
    </message>
    <message>
        <source>Keypad +</source>
        <translation>Ziffernblock +</translation>
    </message>
    <message>
        <source>volume up</source>
        <translation>lauter</translation>
    </message>
    <message>
        <source>Keypad -</source>
        <translation>Ziffernblock -</translation>
    </message>
    <message>
        <source>volume down</source>
        <translation>leiser</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>pause, or go on playing</source>
        <translation>Pause oder weiter abspielen</translation>
    </message>
    <message>
        <source>Ctrl+1</source>
        <translation>Strg+1</translation>
    </message>
    <message>
        <source>video at half size (50 percent)</source>
        <translation>Video in halber Größe (50 Prozent)</translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation>Strg+2</translation>
    </message>
    <message>
        <source>video at its normal size (100 percent)</source>
        <translation>Video in Originalgröße (100 Prozent)</translation>
    </message>
    <message>
        <source>Ctrl+3</source>
        <translation>Strg+3</translation>
    </message>
    <message>
        <source>video at double size (200 percent)</source>
        <translation>Video in doppelter Größe (200 Prozent)</translation>
    </message>
    <message>
        <source>Alt+Enter</source>
        <translation>Alt+Eingabe</translation>
    </message>
    <message>
        <source>full screen on or off</source>
        <translation>Vollbild ein oder aus</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>leave full screen</source>
        <translation>Vollbild verlassen</translation>
    </message>
    <message>
        <source>Alt+S</source>
        <translation>Alt+S</translation>
    </message>
    <message>
        <source>normal playing speed (100 percent)</source>
        <translation>normale Wiedergabegeschwindigkeit (100 Prozent)</translation>
    </message>
    <message>
        <source>Alt+V</source>
        <translation>Alt+V</translation>
    </message>
    <message>
        <source>volume to the middle (50)</source>
        <translation>Lautstärke auf die Mitte (50)</translation>
    </message>
    <message>
        <source>Alt+B</source>
        <translation>Alt+B</translation>
    </message>
    <message>
        <source>balance to the middle</source>
        <translation>Balance auf die Mitte</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Strg+O</translation>
    </message>
    <message>
        <source>open a file</source>
        <translation>eine Datei öffnen</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Strg+L</translation>
    </message>
    <message>
        <source>open a stream&apos;s address (internet radio)</source>
        <translation>die Adresse eines Streams öffnen (Internetradio)</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Strg+P</translation>
    </message>
    <message>
        <source>options, or hide them</source>
        <translation>Optionen, oder sie ausblenden</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Strg+Q</translation>
    </message>
    <message>
        <source>quit the player</source>
        <translation>den Player beenden</translation>
    </message>
    <message>
        <source>previous file</source>
        <translation>vorherige Datei</translation>
    </message>
    <message>
        <source>play</source>
        <translation>abspielen</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>stoppen</translation>
    </message>
    <message>
        <source>next file</source>
        <translation>nächste Datei</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <translation>Alt+A</translation>
    </message>
    <message>
        <source>stop after the current entry, or not</source>
        <translation>nach dem aktuellen Eintrag stoppen, oder nicht</translation>
    </message>
    <message>
        <source>Alt+E</source>
        <translation>Alt+E</translation>
    </message>
    <message>
        <source>the equalizer</source>
        <translation>der Equalizer</translation>
    </message>
    <message>
        <source>next subtitles of a film, after the last none</source>
        <translation>nächste Untertitel eines Films, nach den letzten keine</translation>
    </message>
</context>
<context>
    <name>Mp3Information</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>%1 Kbit (VBR)</source>
        <translation>%1 Kbit (VBR)</translation>
    </message>
    <message>
        <source> Yes</source>
        <translation> Ja</translation>
    </message>
    <message>
        <source> No</source>
        <translation> Nein</translation>
    </message>
    <message>
        <source> None</source>
        <translation> Keine</translation>
    </message>
    <message>
        <source> 50/15 microsec</source>
        <translation> 50/15 µs</translation>
    </message>
    <message>
        <source> invalid</source>
        <translation> ungültig</translation>
    </message>
    <message>
        <source> 2 Channel</source>
        <translation> 2 Kanäle</translation>
    </message>
    <message>
        <source>%1Kbit</source>
        <translation>%1Kbit</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>layer %1</source>
        <translation>Layer %1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>Cannot read the picture %1: at %2 x %3 pixels it is larger than the %4 MB a picture may take.</source>
        <translation>Das Bild %1 kann nicht gelesen werden: Mit %2 x %3 Pixeln ist es größer als die %4 MB, die ein Bild belegen darf.</translation>
    </message>
</context>
<context>
    <name>PlaybackAnnouncer</name>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>PlaybackController</name>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
    <message>
        <source>These files could not be found and were not added:
</source>
        <translation>Diese Dateien wurden nicht gefunden und nicht hinzugefügt:
</translation>
    </message>
    <message>
        <source>Enter the address of a stream (http:// or https://)</source>
        <translation>Geben Sie die Adresse eines Streams ein (http:// oder https://)</translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation>Adresse öffnen</translation>
    </message>
    <message>
        <source>This is not the address of a stream:
</source>
        <translation>Dies ist nicht die Adresse eines Streams:
</translation>
    </message>
</context>
<context>
    <name>PlaylistAutosave</name>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>PlaylistFiles</name>
    <message>
        <source>the file cannot be found</source>
        <translation>die Datei wurde nicht gefunden</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the file is too large for a playlist</source>
        <translation>die Datei ist zu groß für eine Wiedergabeliste</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>it is not a playlist file</source>
        <translation>es ist keine Wiedergabelisten-Datei</translation>
    </message>
    <message>
        <source>the file cannot be created</source>
        <translation>die Datei kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>die Datei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the save was abandoned</source>
        <translation>das Speichern wurde abgebrochen</translation>
    </message>
</context>
<context>
    <name>PlaylistFormats</name>
    <message>
        <source>it is not a PLS playlist</source>
        <translation>es ist keine PLS-Wiedergabeliste</translation>
    </message>
    <message>
        <source>its elements are nested too deeply</source>
        <translation>ihre Elemente sind zu tief verschachtelt</translation>
    </message>
    <message>
        <source>it is not an XSPF playlist</source>
        <translation>es ist keine XSPF-Wiedergabeliste</translation>
    </message>
    <message>
        <source>it is not an XSPF playlist (%1)</source>
        <translation>es ist keine XSPF-Wiedergabeliste (%1)</translation>
    </message>
    <message>
        <source>the sheet names itself as its audio file</source>
        <translation>die Cue-Datei nennt sich selbst als ihre Audiodatei</translation>
    </message>
    <message>
        <source>the sheet holds no track that can be played</source>
        <translation>die Cue-Datei enthält keinen abspielbaren Titel</translation>
    </message>
    <message>
        <source>the sheet cannot be read</source>
        <translation>die Cue-Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the audio file %1 cannot be found</source>
        <translation>die Audiodatei %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>the sheet has no tracks</source>
        <translation>die Cue-Datei hat keine Titel</translation>
    </message>
</context>
<context>
    <name>PlaylistTagSource</name>
    <message>
        <source>Total %1</source>
        <translation>Gesamt %1</translation>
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
    <name>Settings</name>
    <message>
        <source>the file is read-only</source>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the folder %1 is read-only</source>
        <translation>der Ordner %1 ist schreibgeschützt</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: %2.

The player starts with its default settings and saves no settings in this session.</source>
        <translation>Die Einstellungsdatei %1 kann nicht verwendet werden: %2.

Der Player startet mit seinen Standardeinstellungen und speichert in dieser Sitzung keine Einstellungen.</translation>
    </message>
    <message>
        <source>The settings cannot be saved to %1: %2.

The player uses the settings it could read; changes made in this session will be lost.</source>
        <translation>Die Einstellungen können nicht in %1 gespeichert werden: %2.

Der Player verwendet die Einstellungen, die er lesen konnte; Änderungen in dieser Sitzung gehen verloren.</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>es ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is a named pipe, not a file</source>
        <translation>es ist eine benannte Pipe, keine Datei</translation>
    </message>
    <message>
        <source>it is a socket, not a file</source>
        <translation>es ist ein Socket, keine Datei</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>es ist ein Gerät, keine Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>The settings cannot be saved to %1.

Changes made in this session will be lost.</source>
        <translation>Die Einstellungen können nicht in %1 gespeichert werden.

Änderungen in dieser Sitzung gehen verloren.</translation>
    </message>
</context>
<context>
    <name>ShowFileInfo</name>
    <message>
        <source>File Info could not read the %1 of
%2

(%3)</source>
        <translation>Dateiinfo konnte %1 von
%2
nicht lesen.

(%3)</translation>
    </message>
    <message>
        <source>ID3 tag</source>
        <translation>das ID3-Tag</translation>
    </message>
    <message>
        <source>MPEG audio header</source>
        <translation>den MPEG-Audio-Header</translation>
    </message>
</context>
<context>
    <name>SliderCaptions</name>
    <message>
        <source>Volume: %1%</source>
        <translation>Lautstärke: %1%</translation>
    </message>
    <message>
        <source>Balance: %1% left</source>
        <translation>Balance: %1% links</translation>
    </message>
    <message>
        <source>Balance: %1% right</source>
        <translation>Balance: %1% rechts</translation>
    </message>
    <message>
        <source>Speed: %1%</source>
        <translation>Tempo: %1%</translation>
    </message>
    <message>
        <source>Speed = %1%</source>
        <translation>Tempo = %1%</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>The Zel_Player that is already running could not be reached or closed in time, so this one runs on its own beside it.</source>
        <translation>Der bereits laufende Zel_Player konnte nicht rechtzeitig erreicht oder geschlossen werden; dieser läuft daher eigenständig daneben.</translation>
    </message>
    <message>
        <source>Zel_Player found no private folder of yours for the lock that keeps one player running, so a player already running is not closed and this one runs beside it.</source>
        <translation>Zel_Player hat keinen privaten Ordner für die Sperre gefunden, die nur einen Player laufen lässt; ein bereits laufender Player wird daher nicht geschlossen, und dieser läuft daneben.</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Play / Pause</source>
        <translation>Wiedergabe / Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Stop after current</source>
        <translation>Nach aktuellem Titel stoppen</translation>
    </message>
    <message>
        <source>Show the panel</source>
        <translation>Bedienfeld zeigen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Hide the panel</source>
        <translation>Bedienfeld ausblenden</translation>
    </message>
</context>
<context>
    <name>clsDShowControl</name>
    <message>
        <source>An error occurred while trying to play the selected file.</source>
        <translation>Beim Abspielen der gewählten Datei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Speed adjustment not supported in this Codec/Media type</source>
        <translation>Dieser Codec/Medientyp unterstützt keine Tempoänderung</translation>
    </message>
    <message>
        <source>%1 - Video BitRate: %2 KB/s</source>
        <translation>%1 - Video-Bitrate: %2 KB/s</translation>
    </message>
    <message>
        <source>The stream could not be played:
%1

%2</source>
        <translation>Der Stream konnte nicht abgespielt werden:
%1

%2</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>Zel_Player comes without any warranty. Use it at your own risk; keep copies of what matters to you.</source>
        <translation>Zel_Player kommt ohne jede Gewährleistung. Nutzung auf eigene Gefahr; sichern Sie, was Ihnen wichtig ist.</translation>
    </message>
    <message>
        <source>Total files played : %1<byte value="xd"/>
 Audio files played :  %2<byte value="xd"/>
 Video files played : %3</source>
        <translation>Gespielte Dateien gesamt: %1<byte value="xd"/>
 Gespielte Audiodateien:  %2<byte value="xd"/>
 Gespielte Videodateien: %3</translation>
    </message>
    <message>
        <source>About MyApp</source>
        <translation>Über MyApp</translation>
    </message>
    <message>
        <source>Application Title</source>
        <translation>Anwendungstitel</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Useful Links:</source>
        <translation>Nützliche Links:</translation>
    </message>
    <message>
        <source>Zel_Player Homepage</source>
        <translation>Zel_Player-Homepage</translation>
    </message>
    <message>
        <source>Zel_Player Community Forum</source>
        <translation>Zel_Player-Forum</translation>
    </message>
    <message>
        <source>Email support</source>
        <translation>Support per E-Mail</translation>
    </message>
    <message>
        <source>That said, Enjoy....</source>
        <translation>Und nun: Viel Spaß....</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>%1 - Version %2.%3.%4</source>
        <translation>%1 - Version %2.%3.%4</translation>
    </message>
    <message>
        <source>%1 could not find a file association for %2 on your system. You should check that your browser is correctly installed and associated with this type of file.</source>
        <translation>%1 hat auf Ihrem System keine Zuordnung für %2 gefunden. Prüfen Sie, ob Ihr Browser richtig installiert und diesem Dateityp zugeordnet ist.</translation>
    </message>
    <message>
        <source>Browser Unavailable</source>
        <translation>Browser nicht verfügbar</translation>
    </message>
    <message>
        <source>Unknown error occurred.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>frmEqualizer</name>
    <message>
        <source>Equalizer</source>
        <translation>Equalizer</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Equalizer preset</source>
        <translation>Equalizer-Voreinstellung</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Speichern…</translation>
    </message>
    <message>
        <source>Save as a preset</source>
        <translation>Als Voreinstellung speichern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete the preset</source>
        <translation>Voreinstellung löschen</translation>
    </message>
    <message>
        <source>Pre-amp</source>
        <translation>Vorverst.</translation>
    </message>
    <message>
        <source>Each band from -12 to +12 dB</source>
        <translation>Jedes Band von -12 bis +12 dB</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Name of the preset</source>
        <translation>Name der Voreinstellung</translation>
    </message>
    <message>
        <source>Save equalizer preset</source>
        <translation>Equalizer-Voreinstellung speichern</translation>
    </message>
    <message>
        <source>A built-in preset has that name.</source>
        <translation>Eine eingebaute Voreinstellung hat diesen Namen.</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Neutral</translation>
    </message>
    <message>
        <source>Rock</source>
        <translation>Rock</translation>
    </message>
    <message>
        <source>Pop</source>
        <translation>Pop</translation>
    </message>
    <message>
        <source>Classical</source>
        <translation>Klassik</translation>
    </message>
    <message>
        <source>Jazz</source>
        <translation>Jazz</translation>
    </message>
    <message>
        <source>Dance</source>
        <translation>Dance</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Bass</translation>
    </message>
    <message>
        <source>Treble</source>
        <translation>Höhen</translation>
    </message>
    <message>
        <source>Bass and treble</source>
        <translation>Bass und Höhen</translation>
    </message>
    <message>
        <source>Vocal</source>
        <translation>Gesang</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Loudness</translation>
    </message>
    <message>
        <source>Electronic</source>
        <translation>Elektronisch</translation>
    </message>
    <message>
        <source>Acoustic</source>
        <translation>Akustisch</translation>
    </message>
    <message>
        <source>Headphones</source>
        <translation>Kopfhörer</translation>
    </message>
</context>
<context>
    <name>frmFileInfo</name>
    <message>
        <source>File Info</source>
        <translation>Dateiinfo</translation>
    </message>
    <message>
        <source>Codec tool</source>
        <translation>Codecs</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Artist:</source>
        <translation>Interpret:</translation>
    </message>
    <message>
        <source>Album:</source>
        <translation>Album:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Jahr:</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Titelnr.:</translation>
    </message>
    <message>
        <source>Genre:</source>
        <translation>Genre:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Kommentar:</translation>
    </message>
    <message>
        <source>Audio and video</source>
        <translation>Audio und Video</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>Bit rate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>Sample rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>Codec:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>ID3 Info</source>
        <translation>ID3-Info</translation>
    </message>
    <message>
        <source>Save ID3</source>
        <translation>ID3 speichern</translation>
    </message>
    <message>
        <source>More Info</source>
        <translation>Weitere Infos</translation>
    </message>
    <message>
        <source>Size (Bytes):</source>
        <translation>Größe (Bytes):</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>Freq:</source>
        <translation>Freq.:</translation>
    </message>
    <message>
        <source>Mpeg:</source>
        <translation>MPEG:</translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation>Layer:</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Codecs / Filters in use</source>
        <translation>Verwendete Codecs / Filter</translation>
    </message>
    <message>
        <source>Double click a filter/codec for detailed info</source>
        <translation>Doppelklick auf einen Filter/Codec zeigt Details</translation>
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
    <name>frmHelp</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&lt;--- Select a help topic.</source>
        <translation>&lt;--- Hilfethema wählen.</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>If this is the first time the program is started, it is recommended that you take a moment to configure what file types you wish to associate with Zel_Player.</source>
        <translation>Wenn Sie das Programm zum ersten Mal starten, sollten Sie kurz festlegen, welche Dateitypen Sie mit Zel_Player verknüpfen möchten.</translation>
    </message>
    <message>
        <source>Previous file</source>
        <translation>Vorherige Datei</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause / Unpause</source>
        <translation>Pause / Fortsetzen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Next file</source>
        <translation>Nächste Datei</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open / Close Playlist</source>
        <translation>Wiedergabeliste öffnen / schließen</translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation>Wiedergabeliste</translation>
    </message>
    <message>
        <source>Repeat On/Off</source>
        <translation>Wiederholen ein/aus</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Double click here for more info</source>
        <translation>Doppelklick für weitere Infos</translation>
    </message>
    <message>
        <source>Click to switch Timer mode</source>
        <translation>Klick wechselt die Zeitanzeige</translation>
    </message>
    <message>
        <source>Position slider</source>
        <translation>Positionsregler</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Audio Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Audio Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Playing Speed</source>
        <translation>Wiedergabetempo</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>The playlist &quot;%1&quot; cannot be loaded: %2.</source>
        <translation>Die Wiedergabeliste „%1“ kann nicht geladen werden: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was left at %2. Continue from there?</source>
        <translation>„%1“ wurde bei %2 verlassen. Dort fortsetzen?</translation>
    </message>
    <message>
        <source>Buffering…</source>
        <translation>Puffern…</translation>
    </message>
    <message>
        <source>Retrying…</source>
        <translation>Neuer Versuch…</translation>
    </message>
</context>
<context>
    <name>frmMovie</name>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Zoom to 50%</source>
        <translation>Zoom auf 50%</translation>
    </message>
    <message>
        <source>Zoom to 100%</source>
        <translation>Zoom auf 100%</translation>
    </message>
    <message>
        <source>Zoom to 200%</source>
        <translation>Zoom auf 200%</translation>
    </message>
    <message>
        <source>Toggle Full Screen</source>
        <translation>Vollbild ein/aus</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Sound track</source>
        <translation>Tonspur</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>Save as Bmp</source>
        <translation>Als BMP speichern</translation>
    </message>
    <message>
        <source>Save as Jpeg</source>
        <translation>Als JPEG speichern</translation>
    </message>
    <message>
        <source>Save as Png</source>
        <translation>Als PNG speichern</translation>
    </message>
    <message>
        <source>Save as Tiff</source>
        <translation>Als TIFF speichern</translation>
    </message>
    <message>
        <source>Subtitles %1</source>
        <translation>Untertitel %1</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>Spur %1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Save Picture As</source>
        <translation>Bild speichern unter</translation>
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
    <message>
        <source>Solid</source>
        <translation>Deckend</translation>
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
        <source>Playlist</source>
        <translation>Wiedergabeliste</translation>
    </message>
    <message>
        <source>The playlist cannot be kept for the next start: %1. It is written again with every change.</source>
        <translation>Die Wiedergabeliste kann nicht für den nächsten Start aufbewahrt werden: %1. Sie wird bei jeder Änderung erneut geschrieben.</translation>
    </message>
    <message>
        <source>The playlist kept from the last run cannot be read. The player starts with an empty playlist.</source>
        <translation>Die vom letzten Lauf aufbewahrte Wiedergabeliste kann nicht gelesen werden. Der Player startet mit einer leeren Wiedergabeliste.</translation>
    </message>
    <message>
        <source>The playlist kept from the last run cannot be read; it was put aside as %1. The player starts with an empty playlist.</source>
        <translation>Die vom letzten Lauf aufbewahrte Wiedergabeliste kann nicht gelesen werden; sie wurde als %1 beiseitegelegt. Der Player startet mit einer leeren Wiedergabeliste.</translation>
    </message>
    <message>
        <source>Found a match: %1<byte value="xd"/>
Continue searching?</source>
        <translation>Treffer gefunden: %1<byte value="xd"/>
Weitersuchen?</translation>
    </message>
    <message>
        <source>The playlist %1 cannot be loaded: %2. The list is unchanged.</source>
        <translation>Die Wiedergabeliste %1 kann nicht geladen werden: %2. Die Liste bleibt unverändert.</translation>
    </message>
    <message>
        <source>The playlist cannot be saved to %1: %2. The file on disk is unchanged.</source>
        <translation>Die Wiedergabeliste kann nicht in %1 gespeichert werden: %2. Die Datei auf dem Datenträger bleibt unverändert.</translation>
    </message>
    <message>
        <source>Adding files from %1</source>
        <translation>Dateien aus %1 werden hinzugefügt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Adding files from %1
%2 files in %3 folders</source>
        <translation>Dateien aus %1 werden hinzugefügt
%2 Dateien in %3 Ordnern</translation>
    </message>
    <message>
        <source>1 folder could not be read and was skipped.</source>
        <translation>1 Ordner konnte nicht gelesen werden und wurde übersprungen.</translation>
    </message>
    <message>
        <source>%1 folders could not be read and were skipped.</source>
        <translation>%1 Ordner konnten nicht gelesen werden und wurden übersprungen.</translation>
    </message>
</context>
</TS>
