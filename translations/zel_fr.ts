<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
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
        <source>1 file left out</source>
        <translation>1 fichier ignoré</translation>
    </message>
    <message>
        <source>%1 files left out</source>
        <translation>%1 fichiers ignorés</translation>
    </message>
</context>
</TS>
