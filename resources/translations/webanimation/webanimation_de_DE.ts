<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>tooltip Web-Animationen</source>
        <translation>Schreibt das Ergebnis als Web-Animation: die Belichtungen werden nacheinander eingeblendet, danach das Ergebnis, als Bildfolge mit einer Webseite, die sie abspielt</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Title</source>
        <translation>Titel, der auf der Webseite über der Animation steht</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Autor</source>
        <translation>Autor, der auf der Webseite nach dem Titel steht</translation>
    </message>
    <message>
        <source>tooltip Jpg-Qualität</source>
        <translation>JPEG-Qualität der Bilder der Animation: höhere Werte ergeben schärfere, aber größere Dateien</translation>
    </message>
    <message>
        <source>tooltip Web-Animation speichern</source>
        <translation>Fragt nach einem Ordner, schreibt dort die Bilder der Animation und ihre Webseite in einen neuen, datierten Ordner und öffnet die Seite im Webbrowser</translation>
    </message>
</context>
</TS>
