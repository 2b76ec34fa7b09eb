<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CCropWindow</name>
    <message>
        <source>Crop Window Title</source>
        <translation>Bildausschnitt und Bildunterschrift</translation>
    </message>
    <message>
        <source>Crop Window Exposure Series Title</source>
        <translation>Belichtungsreihe zuschneiden</translation>
    </message>
    <message>
        <source>tooltip Crop Window SubTitle</source>
        <translation>Text der Bildunterschrift; ein leeres Feld bedeutet keine Bildunterschrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Background</source>
        <translation>Die Bildunterschrift auf einem halbdurchsichtigen dunklen Kasten zeigen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Small</source>
        <translation>Kleine Schrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Normal</source>
        <translation>Normale Schrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Large</source>
        <translation>Große Schrift</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Bottom</source>
        <translation>Bildunterschrift am unteren Rand</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Top</source>
        <translation>Bildunterschrift am oberen Rand</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset</source>
        <translation>Auswahl und Bildunterschrift zurücksetzen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Speichern</source>
        <translation>Das Bild mit diesem Ausschnitt und dieser Bildunterschrift speichern</translation>
    </message>
    <message>
        <source>tooltip Crop Window Abbrechen</source>
        <translation>Das Fenster schließen, ohne etwas zu übernehmen</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Übernehmen</source>
        <translation>Alle Bilder der Belichtungsreihe auf den gewählten Ausschnitt zuschneiden</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Abbrechen</source>
        <translation>Das Fenster schließen, ohne die Belichtungsreihe zu ändern</translation>
    </message>
</context>
</TS>
