<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Cmdlg</name>
    <message>
        <source>All Files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>All Supported Types</source>
        <translation>Tous les types pris en charge</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Films</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>PlayLists</source>
        <translation>Listes de lecture</translation>
    </message>
    <message>
        <source>M3U PlayLists</source>
        <translation>Listes de lecture M3U</translation>
    </message>
    <message>
        <source>M3U8 PlayLists</source>
        <translation>Listes de lecture M3U8</translation>
    </message>
    <message>
        <source>All Pictures</source>
        <translation>Toutes les images</translation>
    </message>
    <message>
        <source>%1 Pictures</source>
        <translation>Images %1</translation>
    </message>
</context>
<context>
    <name>FactTexts</name>
    <message>
        <source>%1 channels</source>
        <translation>%1 canaux</translation>
    </message>
</context>
<context>
    <name>FileFacts</name>
    <message>
        <source>PCM (float)</source>
        <translation>PCM (virgule flottante)</translation>
    </message>
    <message>
        <source>WAV (format %1)</source>
        <translation>WAV (format %1)</translation>
    </message>
    <message>
        <source>MPEG audio layer %1</source>
        <translation>MPEG audio couche %1</translation>
    </message>
</context>
<context>
    <name>FineTune</name>
    <message>
        <source>The playing speed is a percentage from 10 to 200; %1 is outside it.</source>
        <translation>La vitesse de lecture est un pourcentage de 10 à 200 ; %1 est en dehors.</translation>
    </message>
    <message>
        <source>The position for the current file is from 0 to %1 seconds (00:00 to %2); %3 seconds is beyond it.</source>
        <translation>La position dans le fichier en cours va de 0 à %1 secondes (00:00 à %2) ; %3 secondes est au-delà.</translation>
    </message>
    <message>
        <source>Enter the required media position in a hh:mm:ss format, or in seconds. For example &apos;1:20:15&apos; or &apos;320&apos; (without the quotes)</source>
        <translation>Saisissez la position voulue au format hh:mm:ss ou en secondes, par exemple &apos;1:20:15&apos; ou &apos;320&apos; (sans les guillemets)</translation>
    </message>
    <message>
        <source>Enter media position</source>
        <translation>Saisir la position</translation>
    </message>
    <message>
        <source>Enter playing speed percentage. Accepted values are 10-200</source>
        <translation>Saisissez la vitesse en pourcentage. Valeurs acceptées : 10-200</translation>
    </message>
    <message>
        <source>Enter playing speed</source>
        <translation>Saisir la vitesse</translation>
    </message>
    <message>
        <source>The largest value accepted for the current file is %1 or %2</source>
        <translation>La plus grande valeur acceptée pour le fichier en cours est %1 ou %2</translation>
    </message>
</context>
<context>
    <name>Functions</name>
    <message>
        <source>%1 byte</source>
        <translation>%1 octet</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
</context>
<context>
    <name>GstPropertyDialog</name>
    <message>
        <source>%1 Properties</source>
        <translation>Propriétés de %1</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>Classe :</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Propriété</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
</context>
<context>
    <name>HelpManual</name>
    <message>
        <source>The manual could not be read (%1).</source>
        <translation>Impossible de lire le manuel (%1).</translation>
    </message>
</context>
<context>
    <name>Hotkeys</name>
    <message>
        <source>Right arrow</source>
        <translation>Flèche droite</translation>
    </message>
    <message>
        <source>5 seconds forward</source>
        <translation>5 secondes en avant</translation>
    </message>
    <message>
        <source>Left arrow</source>
        <translation>Flèche gauche</translation>
    </message>
    <message>
        <source>5 seconds back</source>
        <translation>5 secondes en arrière</translation>
    </message>
    <message>
        <source>Keypad +</source>
        <translation>Pavé numérique +</translation>
    </message>
    <message>
        <source>volume up</source>
        <translation>volume plus fort</translation>
    </message>
    <message>
        <source>Keypad -</source>
        <translation>Pavé numérique -</translation>
    </message>
    <message>
        <source>volume down</source>
        <translation>volume moins fort</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>pause, or go on playing</source>
        <translation>pause, ou reprendre la lecture</translation>
    </message>
    <message>
        <source>Ctrl+1</source>
        <translation>Ctrl+1</translation>
    </message>
    <message>
        <source>video at half size (50 percent)</source>
        <translation>vidéo à la moitié de sa taille (50 pour cent)</translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation>Ctrl+2</translation>
    </message>
    <message>
        <source>video at its normal size (100 percent)</source>
        <translation>vidéo à sa taille normale (100 pour cent)</translation>
    </message>
    <message>
        <source>Ctrl+3</source>
        <translation>Ctrl+3</translation>
    </message>
    <message>
        <source>video at double size (200 percent)</source>
        <translation>vidéo au double de sa taille (200 pour cent)</translation>
    </message>
    <message>
        <source>Alt+Enter</source>
        <translation>Alt+Entrée</translation>
    </message>
    <message>
        <source>full screen on or off</source>
        <translation>plein écran activé ou désactivé</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>leave full screen</source>
        <translation>quitter le plein écran</translation>
    </message>
    <message>
        <source>Alt+S</source>
        <translation>Alt+S</translation>
    </message>
    <message>
        <source>normal playing speed (100 percent)</source>
        <translation>vitesse de lecture normale (100 pour cent)</translation>
    </message>
    <message>
        <source>Alt+V</source>
        <translation>Alt+V</translation>
    </message>
    <message>
        <source>volume to the middle (50)</source>
        <translation>volume au milieu (50)</translation>
    </message>
    <message>
        <source>Alt+B</source>
        <translation>Alt+B</translation>
    </message>
    <message>
        <source>balance to the middle</source>
        <translation>balance au centre</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>open a file</source>
        <translation>ouvrir un fichier</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>open a stream&apos;s address (internet radio)</source>
        <translation>ouvrir l&apos;adresse d&apos;un flux (radio Internet)</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>options, or hide them</source>
        <translation>options, ou les masquer</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>quit the player</source>
        <translation>quitter le lecteur</translation>
    </message>
    <message>
        <source>previous file</source>
        <translation>fichier précédent</translation>
    </message>
    <message>
        <source>play</source>
        <translation>lecture</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>arrêt</translation>
    </message>
    <message>
        <source>next file</source>
        <translation>fichier suivant</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <translation>Alt+A</translation>
    </message>
    <message>
        <source>stop after the current entry, or not</source>
        <translation>arrêter après l&apos;entrée en cours, ou non</translation>
    </message>
    <message>
        <source>Alt+E</source>
        <translation>Alt+E</translation>
    </message>
    <message>
        <source>the equalizer</source>
        <translation>l&apos;égaliseur</translation>
    </message>
    <message>
        <source>next subtitles of a film, after the last none</source>
        <translation>sous-titres suivants d&apos;un film, après les derniers aucun</translation>
    </message>
</context>
<context>
    <name>Mp3Information</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>%1 Kbit (VBR)</source>
        <translation>%1 Kbit (VBR)</translation>
    </message>
    <message>
        <source> Yes</source>
        <translation> Oui</translation>
    </message>
    <message>
        <source> No</source>
        <translation> Non</translation>
    </message>
    <message>
        <source> None</source>
        <translation> Aucune</translation>
    </message>
    <message>
        <source> 50/15 microsec</source>
        <translation> 50/15 µs</translation>
    </message>
    <message>
        <source> invalid</source>
        <translation> invalide</translation>
    </message>
    <message>
        <source> 2 Channel</source>
        <translation> 2 canaux</translation>
    </message>
    <message>
        <source>%1Kbit</source>
        <translation>%1Kbit</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>layer %1</source>
        <translation>couche %1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>Cannot read the picture %1: at %2 x %3 pixels it is larger than the %4 MB a picture may take.</source>
        <translation>Impossible de lire l&apos;image %1 : avec %2 x %3 pixels, elle dépasse les %4 Mo qu&apos;une image peut occuper.</translation>
    </message>
</context>
<context>
    <name>PlaybackAnnouncer</name>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>PlaybackController</name>
    <message>
        <source>... and %1 more</source>
        <translation>... et %1 de plus</translation>
    </message>
    <message>
        <source>These files could not be found and were not added:
</source>
        <translation>Ces fichiers sont introuvables et n&apos;ont pas été ajoutés :
</translation>
    </message>
    <message>
        <source>Enter the address of a stream (http:// or https://)</source>
        <translation>Saisissez l&apos;adresse d&apos;un flux (http:// ou https://)</translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation>Ouvrir une adresse</translation>
    </message>
    <message>
        <source>This is not the address of a stream:
</source>
        <translation>Ce n&apos;est pas l&apos;adresse d&apos;un flux :
</translation>
    </message>
</context>
<context>
    <name>PlaylistAutosave</name>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>le dossier %1 ne peut pas être créé</translation>
    </message>
</context>
<context>
    <name>PlaylistFiles</name>
    <message>
        <source>the file cannot be found</source>
        <translation>le fichier est introuvable</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the file is too large for a playlist</source>
        <translation>le fichier est trop grand pour une liste de lecture</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>le fichier ne peut pas être lu</translation>
    </message>
    <message>
        <source>it is not a playlist file</source>
        <translation>ce n&apos;est pas un fichier de liste de lecture</translation>
    </message>
    <message>
        <source>the file cannot be created</source>
        <translation>le fichier ne peut pas être créé</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>le fichier ne peut pas être écrit</translation>
    </message>
    <message>
        <source>the save was abandoned</source>
        <translation>l&apos;enregistrement a été abandonné</translation>
    </message>
</context>
<context>
    <name>PlaylistFormats</name>
    <message>
        <source>it is not a PLS playlist</source>
        <translation>ce n&apos;est pas une liste de lecture PLS</translation>
    </message>
    <message>
        <source>its elements are nested too deeply</source>
        <translation>ses éléments sont imbriqués trop profondément</translation>
    </message>
    <message>
        <source>it is not an XSPF playlist</source>
        <translation>ce n&apos;est pas une liste de lecture XSPF</translation>
    </message>
    <message>
        <source>it is not an XSPF playlist (%1)</source>
        <translation>ce n&apos;est pas une liste de lecture XSPF (%1)</translation>
    </message>
    <message>
        <source>the sheet names itself as its audio file</source>
        <translation>la feuille CUE se désigne elle-même comme fichier audio</translation>
    </message>
    <message>
        <source>the sheet holds no track that can be played</source>
        <translation>la feuille CUE ne contient aucune piste lisible</translation>
    </message>
    <message>
        <source>the sheet cannot be read</source>
        <translation>la feuille CUE ne peut pas être lue</translation>
    </message>
    <message>
        <source>the audio file %1 cannot be found</source>
        <translation>le fichier audio %1 est introuvable</translation>
    </message>
    <message>
        <source>the sheet has no tracks</source>
        <translation>la feuille CUE n&apos;a aucune piste</translation>
    </message>
</context>
<context>
    <name>PlaylistTagSource</name>
    <message>
        <source>Total %1</source>
        <translation>Total %1</translation>
    </message>
</context>
<context>
    <name>PopUpMenu</name>
    <message>
        <source>File Info</source>
        <translation>Infos fichier</translation>
    </message>
    <message>
        <source>Fine tune</source>
        <translation>Réglage fin</translation>
    </message>
    <message>
        <source>Playing Position</source>
        <translation>Position de lecture</translation>
    </message>
    <message>
        <source>Playing Speed</source>
        <translation>Vitesse de lecture</translation>
    </message>
    <message>
        <source>Stop after the current entry</source>
        <translation>Arrêter après l&apos;entrée en cours</translation>
    </message>
    <message>
        <source>Equalizer	Alt+E</source>
        <translation>Égaliseur	Alt+E</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>File Type Associations</source>
        <translation>Types de fichiers</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>About Zel_Player</source>
        <translation>À propos de Zel_Player</translation>
    </message>
    <message>
        <source>Open URL…	Ctrl+L</source>
        <translation>Ouvrir une adresse…	Ctrl+L</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>the file is read-only</source>
        <translation>le fichier est en lecture seule</translation>
    </message>
    <message>
        <source>the folder %1 is read-only</source>
        <translation>le dossier %1 est en lecture seule</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: %2.

The player starts with its default settings and saves no settings in this session.</source>
        <translation>Le fichier de paramètres %1 est inutilisable : %2.

Le lecteur démarre avec ses paramètres par défaut et n&apos;enregistre aucun paramètre pendant cette session.</translation>
    </message>
    <message>
        <source>The settings cannot be saved to %1: %2.

The player uses the settings it could read; changes made in this session will be lost.</source>
        <translation>Les paramètres ne peuvent pas être enregistrés dans %1 : %2.

Le lecteur utilise les paramètres qu&apos;il a pu lire ; les modifications faites pendant cette session seront perdues.</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>c&apos;est un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>it is a named pipe, not a file</source>
        <translation>c&apos;est un tube nommé, pas un fichier</translation>
    </message>
    <message>
        <source>it is a socket, not a file</source>
        <translation>c&apos;est un socket, pas un fichier</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>c&apos;est un périphérique, pas un fichier</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>The settings cannot be saved to %1.

Changes made in this session will be lost.</source>
        <translation>Les paramètres ne peuvent pas être enregistrés dans %1.

Les modifications faites pendant cette session seront perdues.</translation>
    </message>
</context>
<context>
    <name>ShowFileInfo</name>
    <message>
        <source>File Info could not read the %1 of
%2

(%3)</source>
        <translation>Infos fichier n&apos;a pas pu lire %1 de
%2

(%3)</translation>
    </message>
    <message>
        <source>ID3 tag</source>
        <translation>l&apos;étiquette ID3</translation>
    </message>
    <message>
        <source>MPEG audio header</source>
        <translation>l&apos;en-tête audio MPEG</translation>
    </message>
</context>
<context>
    <name>SliderCaptions</name>
    <message>
        <source>Volume: %1%</source>
        <translation>Volume : %1 %</translation>
    </message>
    <message>
        <source>Balance: %1% left</source>
        <translation>Balance : %1 % à gauche</translation>
    </message>
    <message>
        <source>Balance: %1% right</source>
        <translation>Balance : %1 % à droite</translation>
    </message>
    <message>
        <source>Speed: %1%</source>
        <translation>Vitesse : %1 %</translation>
    </message>
    <message>
        <source>Speed = %1%</source>
        <translation>Vitesse = %1 %</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>The Zel_Player that is already running could not be reached or closed in time, so this one runs on its own beside it.</source>
        <translation>Le Zel_Player déjà lancé n&apos;a pas pu être joint ou fermé à temps ; celui-ci fonctionne donc à part, à côté de lui.</translation>
    </message>
    <message>
        <source>Zel_Player found no private folder of yours for the lock that keeps one player running, so a player already running is not closed and this one runs beside it.</source>
        <translation>Zel_Player n&apos;a trouvé aucun dossier privé pour le verrou qui ne laisse tourner qu&apos;un seul lecteur ; un lecteur déjà lancé n&apos;est donc pas fermé et celui-ci fonctionne à côté.</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Play / Pause</source>
        <translation>Lecture / Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Stop after current</source>
        <translation>Arrêter après le titre en cours</translation>
    </message>
    <message>
        <source>Show the panel</source>
        <translation>Afficher le panneau</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Hide the panel</source>
        <translation>Masquer le panneau</translation>
    </message>
</context>
<context>
    <name>clsDShowControl</name>
    <message>
        <source>An error occurred while trying to play the selected file.</source>
        <translation>Une erreur s&apos;est produite lors de la lecture du fichier choisi.</translation>
    </message>
    <message>
        <source>Speed adjustment not supported in this Codec/Media type</source>
        <translation>Ce codec ou type de média ne permet pas de changer la vitesse</translation>
    </message>
    <message>
        <source>%1 - Video BitRate: %2 KB/s</source>
        <translation>%1 - Débit vidéo : %2 Ko/s</translation>
    </message>
    <message>
        <source>The stream could not be played:
%1

%2</source>
        <translation>Le flux n’a pas pu être lu :
%1

%2</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>Zel_Player comes without any warranty. Use it at your own risk; keep copies of what matters to you.</source>
        <translation>Zel_Player est fourni sans aucune garantie. Utilisez-le à vos risques ; gardez des copies de ce qui compte pour vous.</translation>
    </message>
    <message>
        <source>Total files played : %1<byte value="xd"/>
 Audio files played :  %2<byte value="xd"/>
 Video files played : %3</source>
        <translation>Fichiers lus au total : %1<byte value="xd"/>
 Fichiers audio lus :  %2<byte value="xd"/>
 Fichiers vidéo lus : %3</translation>
    </message>
    <message>
        <source>About MyApp</source>
        <translation>À propos de MyApp</translation>
    </message>
    <message>
        <source>Application Title</source>
        <translation>Titre de l&apos;application</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Useful Links:</source>
        <translation>Liens utiles :</translation>
    </message>
    <message>
        <source>Zel_Player Homepage</source>
        <translation>Site de Zel_Player</translation>
    </message>
    <message>
        <source>Zel_Player Community Forum</source>
        <translation>Forum de Zel_Player</translation>
    </message>
    <message>
        <source>Email support</source>
        <translation>Assistance par e-mail</translation>
    </message>
    <message>
        <source>That said, Enjoy....</source>
        <translation>Cela dit, bonne écoute....</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>%1 - Version %2.%3.%4</source>
        <translation>%1 - Version %2.%3.%4</translation>
    </message>
    <message>
        <source>%1 could not find a file association for %2 on your system. You should check that your browser is correctly installed and associated with this type of file.</source>
        <translation>%1 n&apos;a trouvé sur votre système aucune association pour %2. Vérifiez que votre navigateur est correctement installé et associé à ce type de fichier.</translation>
    </message>
    <message>
        <source>Browser Unavailable</source>
        <translation>Navigateur indisponible</translation>
    </message>
    <message>
        <source>Unknown error occurred.</source>
        <translation>Une erreur inconnue s&apos;est produite.</translation>
    </message>
</context>
<context>
    <name>frmEqualizer</name>
    <message>
        <source>Equalizer</source>
        <translation>Égaliseur</translation>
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
        <translation>Activé</translation>
    </message>
    <message>
        <source>Equalizer preset</source>
        <translation>Préréglage de l&apos;égaliseur</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Enregistrer…</translation>
    </message>
    <message>
        <source>Save as a preset</source>
        <translation>Enregistrer comme préréglage</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete the preset</source>
        <translation>Supprimer le préréglage</translation>
    </message>
    <message>
        <source>Pre-amp</source>
        <translation>Préampli</translation>
    </message>
    <message>
        <source>Each band from -12 to +12 dB</source>
        <translation>Chaque bande de -12 à +12 dB</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Name of the preset</source>
        <translation>Nom du préréglage</translation>
    </message>
    <message>
        <source>Save equalizer preset</source>
        <translation>Enregistrer un préréglage de l&apos;égaliseur</translation>
    </message>
    <message>
        <source>A built-in preset has that name.</source>
        <translation>Un préréglage intégré porte déjà ce nom.</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Neutre</translation>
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
        <translation>Classique</translation>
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
        <translation>Basses</translation>
    </message>
    <message>
        <source>Treble</source>
        <translation>Aigus</translation>
    </message>
    <message>
        <source>Bass and treble</source>
        <translation>Basses et aigus</translation>
    </message>
    <message>
        <source>Vocal</source>
        <translation>Voix</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Loudness</translation>
    </message>
    <message>
        <source>Electronic</source>
        <translation>Électronique</translation>
    </message>
    <message>
        <source>Acoustic</source>
        <translation>Acoustique</translation>
    </message>
    <message>
        <source>Headphones</source>
        <translation>Casque</translation>
    </message>
</context>
<context>
    <name>frmFileInfo</name>
    <message>
        <source>File Info</source>
        <translation>Infos fichier</translation>
    </message>
    <message>
        <source>Codec tool</source>
        <translation>Codecs</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Artist:</source>
        <translation>Artiste :</translation>
    </message>
    <message>
        <source>Album:</source>
        <translation>Album :</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Année :</translation>
    </message>
    <message>
        <source>Track:</source>
        <translation>Piste :</translation>
    </message>
    <message>
        <source>Genre:</source>
        <translation>Genre :</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Commentaire :</translation>
    </message>
    <message>
        <source>Audio and video</source>
        <translation>Audio et vidéo</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Durée :</translation>
    </message>
    <message>
        <source>Bit rate:</source>
        <translation>Débit :</translation>
    </message>
    <message>
        <source>Sample rate:</source>
        <translation>Échantillonnage :</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Canaux :</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>Codec :</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur :</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hauteur :</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Cadence :</translation>
    </message>
    <message>
        <source>ID3 Info</source>
        <translation>Infos ID3</translation>
    </message>
    <message>
        <source>Save ID3</source>
        <translation>Enregistrer ID3</translation>
    </message>
    <message>
        <source>More Info</source>
        <translation>Plus d&apos;infos</translation>
    </message>
    <message>
        <source>Size (Bytes):</source>
        <translation>Taille (octets) :</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>Débit :</translation>
    </message>
    <message>
        <source>Freq:</source>
        <translation>Fréq. :</translation>
    </message>
    <message>
        <source>Mpeg:</source>
        <translation>MPEG :</translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation>Couche :</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Codecs / Filters in use</source>
        <translation>Codecs / filtres utilisés</translation>
    </message>
    <message>
        <source>Double click a filter/codec for detailed info</source>
        <translation>Double-cliquez sur un filtre ou codec pour ses détails</translation>
    </message>
</context>
<context>
    <name>frmFileTypes</name>
    <message>
        <source>Select the file types you&apos;d like to associate with the Player. Zel_Player then becomes the default application for them: opening such a file from the file manager or the desktop plays it here. Each click selects or deselects one type, so several can be selected; a type deselected and saved goes back to the program that had it before.</source>
        <translation>Choisissez les types de fichiers à associer au lecteur. Zel_Player devient alors leur application par défaut : un tel fichier ouvert depuis le gestionnaire de fichiers ou le bureau est lu ici. Chaque clic sélectionne ou désélectionne un type, on peut donc en choisir plusieurs ; un type désélectionné et enregistré revient au programme qui l&apos;avait avant.</translation>
    </message>
    <message>
        <source>File Type handling</source>
        <translation>Types de fichiers</translation>
    </message>
    <message>
        <source>File types</source>
        <translation>Types de fichiers</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save and Exit</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Not every file type could be changed as chosen:

</source>
        <translation>Tous les types de fichiers n&apos;ont pas pu être modifiés comme choisi :

</translation>
    </message>
</context>
<context>
    <name>frmHelp</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>&lt;--- Select a help topic.</source>
        <translation>&lt;--- Choisissez un sujet.</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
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
        <translation>Si c&apos;est le premier démarrage du programme, prenez un moment pour choisir les types de fichiers à associer à Zel_Player.</translation>
    </message>
    <message>
        <source>Previous file</source>
        <translation>Fichier précédent</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Pause / Unpause</source>
        <translation>Pause / Reprendre</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Next file</source>
        <translation>Fichier suivant</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open / Close Playlist</source>
        <translation>Ouvrir / fermer la liste de lecture</translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation>Liste de lecture</translation>
    </message>
    <message>
        <source>Repeat On/Off</source>
        <translation>Répétition activée/désactivée</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Répéter</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Double click here for more info</source>
        <translation>Double-cliquez ici pour plus d&apos;infos</translation>
    </message>
    <message>
        <source>Click to switch Timer mode</source>
        <translation>Cliquez pour changer l&apos;affichage du temps</translation>
    </message>
    <message>
        <source>Position slider</source>
        <translation>Curseur de position</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Audio Volume</source>
        <translation>Volume audio</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Audio Balance</source>
        <translation>Balance audio</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Playing Speed</source>
        <translation>Vitesse de lecture</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>The playlist &quot;%1&quot; cannot be loaded: %2.</source>
        <translation>La liste de lecture « %1 » ne peut pas être chargée : %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was left at %2. Continue from there?</source>
        <translation>« %1 » a été quitté à %2. Reprendre à cet endroit ?</translation>
    </message>
    <message>
        <source>Buffering…</source>
        <translation>Mise en tampon…</translation>
    </message>
    <message>
        <source>Retrying…</source>
        <translation>Nouvel essai…</translation>
    </message>
</context>
<context>
    <name>frmMovie</name>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Zoom to 50%</source>
        <translation>Zoom à 50 %</translation>
    </message>
    <message>
        <source>Zoom to 100%</source>
        <translation>Zoom à 100 %</translation>
    </message>
    <message>
        <source>Zoom to 200%</source>
        <translation>Zoom à 200 %</translation>
    </message>
    <message>
        <source>Toggle Full Screen</source>
        <translation>Plein écran activé/désactivé</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Sous-titres</translation>
    </message>
    <message>
        <source>Sound track</source>
        <translation>Piste audio</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Save as Bmp</source>
        <translation>Enregistrer en BMP</translation>
    </message>
    <message>
        <source>Save as Jpeg</source>
        <translation>Enregistrer en JPEG</translation>
    </message>
    <message>
        <source>Save as Png</source>
        <translation>Enregistrer en PNG</translation>
    </message>
    <message>
        <source>Save as Tiff</source>
        <translation>Enregistrer en TIFF</translation>
    </message>
    <message>
        <source>Subtitles %1</source>
        <translation>Sous-titres %1</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>Piste %1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Save Picture As</source>
        <translation>Enregistrer l&apos;image sous</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Toujours au premier plan</translation>
    </message>
    <message>
        <source>Allow Multiple Instances</source>
        <translation>Autoriser plusieurs instances</translation>
    </message>
    <message>
        <source>Set Transparency level</source>
        <translation>Transparence</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Start playing Videos in...</source>
        <translation>Lire les vidéos en...</translation>
    </message>
    <message>
        <source>100% Resolution</source>
        <translation>Résolution 100 %</translation>
    </message>
    <message>
        <source>200% Resolution</source>
        <translation>Résolution 200 %</translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>PlayList Settings</source>
        <translation>Liste de lecture</translation>
    </message>
    <message>
        <source>Playlist Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Dock Playlist on main window</source>
        <translation>Ancrer la liste à la fenêtre</translation>
    </message>
    <message>
        <source>Play files in random order (shuffle)</source>
        <translation>Ordre aléatoire</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>File Types</source>
        <translation>Types de fichiers</translation>
    </message>
    <message>
        <source>About Zel_Player</source>
        <translation>À propos de Zel_Player</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>PlayList Order</source>
        <translation>Ordre de la liste</translation>
    </message>
    <message>
        <source>Keep the playlist sorted by file name</source>
        <translation>Garder la liste triée par nom</translation>
    </message>
    <message>
        <source>Opening files replaces the playlist</source>
        <translation>L&apos;ouverture remplace la liste</translation>
    </message>
    <message>
        <source>Show file names in the playlist</source>
        <translation>Afficher les noms de fichiers</translation>
    </message>
    <message>
        <source>At the end of the playlist:</source>
        <translation>En fin de liste :</translation>
    </message>
    <message>
        <source>start again</source>
        <translation>recommencer</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>arrêter</translation>
    </message>
    <message>
        <source>Resume playback on startup</source>
        <translation>Reprendre au démarrage</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Playlist and Sound</source>
        <translation>Liste et son</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Track gain</source>
        <translation>Par piste</translation>
    </message>
    <message>
        <source>Album gain</source>
        <translation>Par album</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>ReplayGain</source>
        <translation>ReplayGain</translation>
    </message>
    <message>
        <source>Pre-amp </source>
        <translation>Préampli </translation>
    </message>
    <message>
        <source>ReplayGain pre-amp</source>
        <translation>Préamplification ReplayGain</translation>
    </message>
    <message>
        <source>Untagged </source>
        <translation>Sans tag </translation>
    </message>
    <message>
        <source>Gain of files without ReplayGain tags</source>
        <translation>Gain des fichiers sans tags ReplayGain</translation>
    </message>
    <message>
        <source>Prevent clipping</source>
        <translation>Éviter la saturation</translation>
    </message>
    <message>
        <source>ReplayGain mode</source>
        <translation>Mode ReplayGain</translation>
    </message>
    <message>
        <source>Shut down the whole player
when closing a movie window</source>
        <translation>Quitter le lecteur à la
fermeture d&apos;une vidéo</translation>
    </message>
    <message>
        <source>Show file names in the panel&apos;s caption</source>
        <translation>Afficher les noms dans le panneau</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Opaque</translation>
    </message>
</context>
<context>
    <name>frmPlayList</name>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>Load PlayList</source>
        <translation>Charger une liste</translation>
    </message>
    <message>
        <source>Append PlayList</source>
        <translation>Ajouter une liste</translation>
    </message>
    <message>
        <source>Save PlayList</source>
        <translation>Enregistrer la liste</translation>
    </message>
    <message>
        <source>Play files in Random order</source>
        <translation>Ordre aléatoire</translation>
    </message>
    <message>
        <source>Filetype Filter</source>
        <translation>Filtre de types</translation>
    </message>
    <message>
        <source>Find file (search playlist)</source>
        <translation>Chercher un fichier (dans la liste)</translation>
    </message>
    <message>
        <source>Clear Playlist</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Delete file from disk</source>
        <translation>Supprimer le fichier du disque</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajout</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retrait</translation>
    </message>
    <message>
        <source>PlayList</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Trier</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>By File Name</source>
        <translation>Par nom de fichier</translation>
    </message>
    <message>
        <source>By Folder and File Name</source>
        <translation>Par dossier et nom</translation>
    </message>
    <message>
        <source>By Title</source>
        <translation>Par titre</translation>
    </message>
    <message>
        <source>By Artist</source>
        <translation>Par artiste</translation>
    </message>
    <message>
        <source>By Album</source>
        <translation>Par album</translation>
    </message>
    <message>
        <source>By Album and Track Number</source>
        <translation>Par album et numéro de piste</translation>
    </message>
    <message>
        <source>PlayList - %1 %2 in list</source>
        <translation>Liste - %1 %2</translation>
    </message>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>files</source>
        <translation>fichiers</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>%1 will be moved to the trash and removed from the playlist.
Do you wish to continue?</source>
        <translation>%1 sera mis à la corbeille et retiré de la liste.
Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Confirm delete</source>
        <translation>Confirmer la suppression</translation>
    </message>
    <message>
        <source>%1 cannot be moved to the trash.
Delete it permanently?</source>
        <translation>%1 ne peut pas être mis à la corbeille.
Le supprimer définitivement ?</translation>
    </message>
    <message>
        <source>The file %1 could not be deleted; it stays in the playlist.</source>
        <translation>Le fichier %1 n&apos;a pas pu être supprimé ; il reste dans la liste.</translation>
    </message>
    <message>
        <source>Enter the text string you want to search for</source>
        <translation>Saisissez le texte à rechercher</translation>
    </message>
    <message>
        <source>Find file</source>
        <translation>Chercher un fichier</translation>
    </message>
    <message>
        <source>Do you wish to play the found file now?</source>
        <translation>Lire maintenant le fichier trouvé ?</translation>
    </message>
    <message>
        <source>Play file?</source>
        <translation>Lire le fichier ?</translation>
    </message>
    <message>
        <source>Select A Directory to add</source>
        <translation>Choisir un dossier à ajouter</translation>
    </message>
    <message>
        <source>Add Directory</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation>Liste de lecture</translation>
    </message>
    <message>
        <source>The playlist cannot be kept for the next start: %1. It is written again with every change.</source>
        <translation>La liste de lecture ne peut pas être conservée pour le prochain démarrage : %1. Elle est réécrite à chaque modification.</translation>
    </message>
    <message>
        <source>The playlist kept from the last run cannot be read. The player starts with an empty playlist.</source>
        <translation>La liste de lecture conservée de la dernière session ne peut pas être lue. Le lecteur démarre avec une liste vide.</translation>
    </message>
    <message>
        <source>The playlist kept from the last run cannot be read; it was put aside as %1. The player starts with an empty playlist.</source>
        <translation>La liste de lecture conservée de la dernière session ne peut pas être lue ; elle a été mise de côté sous %1. Le lecteur démarre avec une liste vide.</translation>
    </message>
    <message>
        <source>Found a match: %1<byte value="xd"/>
Continue searching?</source>
        <translation>Correspondance trouvée : %1<byte value="xd"/>
Continuer la recherche ?</translation>
    </message>
    <message>
        <source>The playlist %1 cannot be loaded: %2. The list is unchanged.</source>
        <translation>La liste de lecture %1 ne peut pas être chargée : %2. La liste reste inchangée.</translation>
    </message>
    <message>
        <source>The playlist cannot be saved to %1: %2. The file on disk is unchanged.</source>
        <translation>La liste de lecture ne peut pas être enregistrée dans %1 : %2. Le fichier sur le disque reste inchangé.</translation>
    </message>
    <message>
        <source>Adding files from %1</source>
        <translation>Ajout des fichiers de %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Adding files from %1
%2 files in %3 folders</source>
        <translation>Ajout des fichiers de %1
%2 fichiers dans %3 dossiers</translation>
    </message>
    <message>
        <source>1 folder could not be read and was skipped.</source>
        <translation>1 dossier n&apos;a pas pu être lu et a été ignoré.</translation>
    </message>
    <message>
        <source>%1 folders could not be read and were skipped.</source>
        <translation>%1 dossiers n&apos;ont pas pu être lus et ont été ignorés.</translation>
    </message>
</context>
</TS>
