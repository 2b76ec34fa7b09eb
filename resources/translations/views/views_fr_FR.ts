<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRImagePreview</name>
    <message>
        <source>Vorschaumodus an/aus</source>
        <translation>Mode aperçu activé/désactivé</translation>
    </message>
    <message>
        <source>Echtzeitberechnung an/aus</source>
        <translation>Calcul en temps réel activé/désactivé</translation>
    </message>
    <message>
        <source>neu berechnen</source>
        <translation>Recalculer</translation>
    </message>
    <message>
        <source>Tooltip DisplayQuality</source>
        <translation>Affichage haute qualité (mise à l'échelle lissée)</translation>
    </message>
    <message>
        <source>Grenzpixel anzeigen</source>
        <translation>Afficher les pixels écrêtés</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>Zoomfaktor</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>kleiner</source>
        <translation>plus petit</translation>
    </message>
    <message>
        <source>größer</source>
        <translation>plus grand</translation>
    </message>
    <message>
        <source>passende Größe</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>Zusatzfunktionen ein-/ausblenden</source>
        <translation>Afficher/masquer les fonctions supplémentaires</translation>
    </message>
    <message>
        <source>horizontal spiegeln</source>
        <translation>Miroir horizontal</translation>
    </message>
    <message>
        <source>vertikal spiegeln</source>
        <translation>Retourner verticalement</translation>
    </message>
    <message>
        <source>90 Grad nach links drehen</source>
        <translation>Rotation de 90 degrés à gauche</translation>
    </message>
    <message>
        <source>90 Grad nach rechts drehen</source>
        <translation>Rotation de 90 degrés à droite</translation>
    </message>
    <message>
        <source>Align Verschiebung</source>
        <translation>Aligner : décalage</translation>
    </message>
    <message>
        <source>Align Rotate</source>
        <translation>Aligner : rotation</translation>
    </message>
    <message>
        <source>Align Zoom</source>
        <translation>Aligner : zoom</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>Quadrat</source>
        <translation>Carré</translation>
    </message>
    <message>
        <source>Raute</source>
        <translation>Losange</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Stab</source>
        <translation>Bâton</translation>
    </message>
    <message>
        <source>Dreieck</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>Tooltip Brushtype</source>
        <translation>Forme du pinceau</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>tooltip m_pBrushOpacitySlider</source>
        <translation>Opacité du pinceau</translation>
    </message>
    <message>
        <source>Brushsize</source>
        <translation>Taille du pinceau</translation>
    </message>
    <message>
        <source>tooltip m_pBrushSlider</source>
        <translation>Taille du pinceau</translation>
    </message>
    <message>
        <source>m_pWeightZeroButton</source>
        <translation>Masquer les couleurs de pondération</translation>
    </message>
    <message>
        <source>Weight blending</source>
        <translation>Fondu des pondérations</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>zéro</translation>
    </message>
    <message>
        <source>full</source>
        <translation>plein</translation>
    </message>
    <message>
        <source>m_pWeightSlider</source>
        <translation>Intensité des couleurs de pondération sur l'image</translation>
    </message>
    <message>
        <source>m_pWeightFullButton</source>
        <translation>Afficher entièrement les couleurs de pondération</translation>
    </message>
    <message>
        <source>Abkürzung Megapixel</source>
        <translation>Mpx</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
</TS>
