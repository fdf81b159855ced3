<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>FilterList</name>
    <message>
        <source>%1 Video Capture components found.</source>
        <translation>%1 composants de capture vidéo trouvés.</translation>
    </message>
    <message>
        <source>%1 Video Compressors found.</source>
        <translation>%1 compresseurs vidéo trouvés.</translation>
    </message>
    <message>
        <source>%1 Audio Capture components found.</source>
        <translation>%1 composants de capture audio trouvés.</translation>
    </message>
    <message>
        <source>%1 Audio Compressors found.</source>
        <translation>%1 compresseurs audio trouvés.</translation>
    </message>
    <message>
        <source>%1 Audio Render components found.</source>
        <translation>%1 composants de rendu audio trouvés.</translation>
    </message>
    <message>
        <source>%1 Midi Render components found.</source>
        <translation>%1 composants de rendu MIDI trouvés.</translation>
    </message>
    <message>
        <source>%1 GStreamer Elements found.</source>
        <translation>%1 éléments GStreamer trouvés.</translation>
    </message>
    <message>
        <source>Video Capture</source>
        <translation>Capture vidéo</translation>
    </message>
    <message>
        <source>Video Compressor</source>
        <translation>Compresseur vidéo</translation>
    </message>
    <message>
        <source>Audio Capture</source>
        <translation>Capture audio</translation>
    </message>
    <message>
        <source>Audio Compressor</source>
        <translation>Compresseur audio</translation>
    </message>
    <message>
        <source>Audio Render</source>
        <translation>Rendu audio</translation>
    </message>
    <message>
        <source>Midi Render</source>
        <translation>Rendu MIDI</translation>
    </message>
    <message>
        <source>GStreamer Elements</source>
        <translation>Éléments GStreamer</translation>
    </message>
    <message>
        <source>FilterList</source>
        <translation>Liste des filtres</translation>
    </message>
    <message>
        <source>Select a category</source>
        <translation>Choisissez une catégorie</translation>
    </message>
    <message>
        <source>Registered components...</source>
        <translation>Composants enregistrés...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
