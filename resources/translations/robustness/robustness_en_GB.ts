<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Das Speicherformat der Bilddaten im Projekt ist unbekannt</source>
        <translation>The storage format of the image data in the project is unknown</translation>
    </message>
    <message>
        <source>Das Projekt enthält kein Originalbild für die synthetischen Bilder</source>
        <translation>The project holds no original image for the synthetic images</translation>
    </message>
    <message>
        <source>Für dieses Projekt steht nicht genug Arbeitsspeicher zur Verfügung</source>
        <translation>There is not enough memory available for this project</translation>
    </message>
    <message>
        <source>Der Skalierungsfaktor der Vorschau im Projekt ist ungültig und wurde nicht übernommen</source>
        <translation>The preview scaling factor in the project is invalid and was not applied</translation>
    </message>
    <message>
        <source>Das Projekt nennt mehrere Masterbilder: das erste bleibt Master</source>
        <translation>The project names several master images: the first remains the master</translation>
    </message>
    <message>
        <source>Ungültige Werte der Belichtungen im Projekt wurden ersetzt</source>
        <translation>Invalid exposure values in the project were replaced</translation>
    </message>
</context>
<context>
    <name>CPostProcessing</name>
    <message>
        <source>Die Voreinstellung enthält zu viele Operatoren; die ersten %1 wurden geladen</source>
        <translation>The preset holds too many operators; the first %1 were loaded</translation>
    </message>
</context>
<context>
    <name>CLoadThread</name>
    <message>
        <source>Das Bild ist zu groß für den verfügbaren Arbeitsspeicher</source>
        <translation>The image is too large for the available memory</translation>
    </message>
</context>
<context>
    <name>Statistic</name>
    <message>
        <source>Die Nutzungsstatistik kann nicht gespeichert werden:</source>
        <translation>The usage statistics cannot be saved:</translation>
    </message>
</context>
</TS>
