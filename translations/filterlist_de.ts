<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FilterList</name>
    <message>
        <source>%1 Video Capture components found.</source>
        <translation>%1 Videoaufnahme-Komponenten gefunden.</translation>
    </message>
    <message>
        <source>%1 Video Compressors found.</source>
        <translation>%1 Videokompressoren gefunden.</translation>
    </message>
    <message>
        <source>%1 Audio Capture components found.</source>
        <translation>%1 Audioaufnahme-Komponenten gefunden.</translation>
    </message>
    <message>
        <source>%1 Audio Compressors found.</source>
        <translation>%1 Audiokompressoren gefunden.</translation>
    </message>
    <message>
        <source>%1 Audio Render components found.</source>
        <translation>%1 Audioausgabe-Komponenten gefunden.</translation>
    </message>
    <message>
        <source>%1 Midi Render components found.</source>
        <translation>%1 MIDI-Ausgabe-Komponenten gefunden.</translation>
    </message>
    <message>
        <source>%1 GStreamer Elements found.</source>
        <translation>%1 GStreamer-Elemente gefunden.</translation>
    </message>
    <message>
        <source>Video Capture</source>
        <translation>Videoaufnahme</translation>
    </message>
    <message>
        <source>Video Compressor</source>
        <translation>Videokompressor</translation>
    </message>
    <message>
        <source>Audio Capture</source>
        <translation>Audioaufnahme</translation>
    </message>
    <message>
        <source>Audio Compressor</source>
        <translation>Audiokompressor</translation>
    </message>
    <message>
        <source>Audio Render</source>
        <translation>Audioausgabe</translation>
    </message>
    <message>
        <source>Midi Render</source>
        <translation>MIDI-Ausgabe</translation>
    </message>
    <message>
        <source>GStreamer Elements</source>
        <translation>GStreamer-Elemente</translation>
    </message>
    <message>
        <source>FilterList</source>
        <translation>Filterliste</translation>
    </message>
    <message>
        <source>Select a category</source>
        <translation>Kategorie wählen</translation>
    </message>
    <message>
        <source>Registered components...</source>
        <translation>Registrierte Komponenten...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
