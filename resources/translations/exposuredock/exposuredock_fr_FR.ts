<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HDRExposureGroupBox</name>
    <message>
        <source>tooltip Belichtungsreihenbild</source>
        <translation>Cliquez pour afficher cette exposition dans l'aperçu.</translation>
    </message>
    <message>
        <source>tooltip Gewichtungsbild</source>
        <translation>Cliquez pour afficher la carte de pondération de cette exposition dans l'aperçu.</translation>
    </message>
    <message>
        <source>tooltip Gewichtungsfarbe</source>
        <translation>Cliquez pour marquer cette exposition d'une couleur pour peindre les pondérations.</translation>
    </message>
    <message>
        <source>Tooltip Als Master setzen</source>
        <translation>Faire de cette exposition la référence</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Référence</translation>
    </message>
    <message>
        <source>Synthetisch</source>
        <translation>Synthétique</translation>
    </message>
    <message>
        <source>tooltip Synthetisch checkbox</source>
        <translation>Une exposition synthétique est calculée à partir de la référence avec la valeur d'exposition choisie.</translation>
    </message>
    <message>
        <source>Bild entfernen</source>
        <translation>Retirer l'image</translation>
    </message>
    <message>
        <source>Globales Gewicht</source>
        <translation>Poids global</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>fort</translation>
    </message>
    <message>
        <source>tooltip Global weight slider</source>
        <translation>Importance de cette exposition dans la fusion.</translation>
    </message>
    <message>
        <source>Belichtungswert</source>
        <translation>Valeur d'exposition</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>sombre</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>clair</translation>
    </message>
    <message>
        <source>tooltip EV slider</source>
        <translation>La valeur d'exposition d'une exposition synthétique.</translation>
    </message>
    <message>
        <source>synthetisches Bild hinzufügen</source>
        <translation>ajouter une image synthétique</translation>
    </message>
</context>
<context>
    <name>HDRExposureDockWidget</name>
    <message>
        <source>HDRExposureDockWidget</source>
        <translation>&lt;p&gt;Les expositions de la série : activez-les ou désactivez-les, choisissez la référence, les poids et les expositions synthétiques, et les couleurs pour peindre les pondérations.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDR WeightPresets</source>
        <translation>Préréglages de pondération</translation>
    </message>
    <message>
        <source>tooltip HDRWeightPreset Groupbox</source>
        <translation>Comment les poids globaux des expositions sont fixés.</translation>
    </message>
    <message>
        <source>HDR WeightPreset custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>HDR WeightPreset equal</source>
        <translation>Égal</translation>
    </message>
    <message>
        <source>HDR WeightPreset Luminance</source>
        <translation>Selon la luminance</translation>
    </message>
    <message>
        <source>HDR WeightPreset Congruence</source>
        <translation>Selon la concordance</translation>
    </message>
    <message>
        <source>HDR WeightPreset LuminanceCongruence</source>
        <translation>Selon la luminance et la concordance</translation>
    </message>
    <message>
        <source>tooltip Belichtungsreihenbild an/aus</source>
        <translation>Activer ou désactiver l'exposition pour la fusion.</translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Série d'expositions</translation>
    </message>
    <message numerus="yes">
        <source>Belichtungsreihe mit %n Bild(ern)</source>
        <translation>
            <numerusform>Série d'expositions avec %n image</numerusform>
            <numerusform>Série d'expositions avec %n images</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HDRExifDockwidget</name>
    <message>
        <source>GPS auf Google Maps öffnen</source>
        <translation>Ouvrir la position GPS sur une carte</translation>
    </message>
    <message>
        <source>tooltip GPS auf Google Maps öffnen</source>
        <translation>Affiche la position GPS de l'exposition de référence dans le navigateur.</translation>
    </message>
</context>
</TS>
