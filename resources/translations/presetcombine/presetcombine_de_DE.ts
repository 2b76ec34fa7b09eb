<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>HDRPresetCombineWindow</name>
    <message>
        <source>PostProcessing Preset A</source>
        <translation>Voreinstellung A: ihre Operatoren laufen zuerst</translation>
    </message>
    <message>
        <source>PostProcessing Preset B</source>
        <translation>Voreinstellung B: ihre Operatoren laufen nach denen von A</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox A</source>
        <translation>Vorschau der Voreinstellung A auf dem aktuellen Bild</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox B</source>
        <translation>Vorschau der Voreinstellung B auf dem aktuellen Bild</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox Result</source>
        <translation>Vorschau der kombinierten Voreinstellung: erst alle Operatoren von A, dann alle von B</translation>
    </message>
    <message>
        <source>HDRPresetCombineWindow Addition</source>
        <translation>&lt;h3&gt;Voreinstellungen kombinieren&lt;/h3&gt;&lt;p&gt;Wählen Sie links die Voreinstellung A und rechts die Voreinstellung B. Die neue Voreinstellung wendet erst alle Operatoren von A und dann alle Operatoren von B an; unten sehen Sie ihr Ergebnis auf dem aktuellen Bild.&lt;/p&gt;&lt;p&gt;„Kombinieren“ speichert sie unter einem Namen Ihrer Wahl als neue Benutzer-Voreinstellung.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>HDRAlgorithmBrowser</name>
    <message>
        <source>tooltip VariantenBrowser schließen</source>
        <translation>Schließt den Varianten-Browser, ohne eine Variante zu übernehmen. Ein Doppelklick auf eine Variante übernimmt sie.</translation>
    </message>
</context>
</TS>
