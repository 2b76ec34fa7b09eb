<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>tooltip Optimierungs-Assistent</source>
        <translation>Verbessert jedes Ergebnis automatisch in fünf Kanälen: Rauschen, Tonwert, Klarheit, Farbdynamik und Schärfe. Die Regler verschieben den Wert gegenüber dem berechneten Optimum; der Assistent lernt aus den beim Speichern gültigen Verschiebungen.</translation>
    </message>
    <message>
        <source>Tooltip OptimizerVarianten Browser Button</source>
        <translation>Zeigt alle Optimierungstypen nebeneinander zur Auswahl</translation>
    </message>
    <message>
        <source>Tooltip OptimizeType Combobox</source>
        <translation>Art der Optimierung</translation>
    </message>
    <message>
        <source>Tooltip Optimizer Reset</source>
        <translation>Löscht alle gelernten Trends; die Regler kehren zum Optimum zurück</translation>
    </message>
    <message>
        <source>tooltip Optimize Alle aktivieren</source>
        <translation>Schaltet alle fünf Kanäle ein, jeden mit seinem gelernten Trend</translation>
    </message>
    <message>
        <source>tooltip Optimize Alles abschalten</source>
        <translation>Schaltet alle fünf Kanäle ab</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Optimal</source>
        <translation>Entrauscht das Bild so stark, wie sein gemessenes Rauschen verlangt</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Slider</source>
        <translation>Weniger oder mehr Entrauschung als das Optimum</translation>
    </message>
    <message>
        <source>tooltip Gamma Optimal</source>
        <translation>Setzt Schwarz- und Weißpunkt und hellt das Bild auf den gemessenen Bedarf auf oder dunkelt es ab</translation>
    </message>
    <message>
        <source>tooltip Gamma Slider</source>
        <translation>Dunkler oder heller als das Optimum</translation>
    </message>
    <message>
        <source>tooltip Klarheit Optimal</source>
        <translation>Hebt den lokalen Kontrast so weit an, wie das Bild es braucht</translation>
    </message>
    <message>
        <source>tooltip Klarheit Slider</source>
        <translation>Weniger oder mehr Klarheit als das Optimum</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Optimal</source>
        <translation>Verstärkt blasse Farben so weit, wie das Bild es braucht</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Slider</source>
        <translation>Weniger oder mehr Farbdynamik als das Optimum</translation>
    </message>
    <message>
        <source>tooltip Schärfen Optimal</source>
        <translation>Schärft das Bild so stark, wie seine gemessene Unschärfe verlangt</translation>
    </message>
    <message>
        <source>tooltip Schärfen Slider</source>
        <translation>Weniger oder mehr Schärfe als das Optimum</translation>
    </message>
    <message>
        <source>tooltip Informations-Assistent</source>
        <translation>Zeigt, welche Sonderfunktionen des Finalisierens auf das Ergebnis wirken</translation>
    </message>
    <message>
        <source>tooltip InfoArea ColorFilter Button</source>
        <translation>Zum Finalisieren wechseln</translation>
    </message>
    <message>
        <source>tooltip InfoArea ColorFilter Clear Button</source>
        <translation>Anzeige aktualisieren</translation>
    </message>
    <message>
        <source>tooltip InfoArea FilmType Button</source>
        <translation>Zum Finalisieren wechseln, wo der Fotofilm gewählt wird</translation>
    </message>
    <message>
        <source>tooltip InfoArea FilmType Clear Button</source>
        <translation>Anzeige aktualisieren</translation>
    </message>
    <message>
        <source>tooltip InfoArea Optimizer Button</source>
        <translation>Zum Finalisieren wechseln, wo der Optimierungs-Assistent eingestellt wird</translation>
    </message>
    <message>
        <source>tooltip InfoArea Optimizer Clear Button</source>
        <translation>Schaltet den Optimierungs-Assistenten ab</translation>
    </message>
    <message>
        <source>tooltip InfoArea HSLBlend Button</source>
        <translation>Zum Finalisieren wechseln</translation>
    </message>
    <message>
        <source>tooltip InfoArea HSLBlend Clear Button</source>
        <translation>Anzeige aktualisieren</translation>
    </message>
    <message>
        <source>tooltip InfoArea ColorTone Button</source>
        <translation>Zum Finalisieren wechseln</translation>
    </message>
    <message>
        <source>tooltip InfoArea ColorTone Clear Button</source>
        <translation>Anzeige aktualisieren</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Schließt die Bearbeitung ab und gibt das Ergebnis an Lightroom zurück</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Schließt die Bearbeitung ab und gibt das Ergebnis an Photoshop zurück</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Schließt die Bearbeitung ab und gibt das Ergebnis an Photoshop Elements zurück</translation>
    </message>
</context>
</TS>
