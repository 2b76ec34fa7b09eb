<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HDRRAWDevelopmentWindow</name>
    <message>
        <source>RAW-Entwicklung</source>
        <translation>Développement RAW</translation>
    </message>
    <message>
        <source>RAW auf Standardwerte zurücksetzen</source>
        <translation>Rétablir les valeurs par défaut du développement RAW</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Toujours afficher cette fenêtre</translation>
    </message>
    <message>
        <source>Tooltip Fenster immer anzeigen</source>
        <translation>Afficher cette fenêtre avant chaque chargement d'une série</translation>
    </message>
    <message>
        <source>RAW Bestätigen</source>
        <translation>Valider les réglages et charger les images</translation>
    </message>
    <message>
        <source>ImageType</source>
        <translation>Sujet</translation>
    </message>
    <message>
        <source>Tooltip Groupbox ImageType</source>
        <translation>Ce que montrent les images</translation>
    </message>
    <message>
        <source>Tooltip ImageType Landschaft</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>Tooltip ImageType Architektur</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>Tooltip ImageType Nachtaufnahme</source>
        <translation>Photo de nuit</translation>
    </message>
    <message>
        <source>Tooltip ImageType Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Tooltip ImageType alteGewölbe</source>
        <translation>Voûtes anciennes</translation>
    </message>
    <message>
        <source>Tooltip ImageType Innenaufnahmen</source>
        <translation>Intérieurs</translation>
    </message>
    <message>
        <source>Tooltip ImageType Botanik</source>
        <translation>Botanique</translation>
    </message>
    <message>
        <source>Tooltip ImageType Gewaesser</source>
        <translation>Plans d'eau</translation>
    </message>
    <message>
        <source>Tooltip ImageType Makroaufnahme</source>
        <translation>Macro</translation>
    </message>
    <message>
        <source>Skalierung</source>
        <translation>Mise à l'échelle</translation>
    </message>
    <message>
        <source>RAW Skalierung Groupbox</source>
        <translation>Taille des images chargées</translation>
    </message>
    <message>
        <source>RAW Skalierung Spinbox</source>
        <translation>Taille en pourcentage du nombre de pixels</translation>
    </message>
    <message>
        <source>RAW Skalierung Methode</source>
        <translation>Filtre de rééchantillonnage</translation>
    </message>
    <message>
        <source>1st order BSpline</source>
        <translation>Boîte</translation>
    </message>
    <message>
        <source>bilinear</source>
        <translation>Bilinéaire</translation>
    </message>
    <message>
        <source>cubic bspline</source>
        <translation>B-spline cubique</translation>
    </message>
    <message>
        <source>cubic</source>
        <translation>Bicubique</translation>
    </message>
    <message>
        <source>O-Spline</source>
        <translation>Catmull-Rom</translation>
    </message>
    <message>
        <source>sinc filter</source>
        <translation>Lanczos</translation>
    </message>
    <message>
        <source>Farbraum</source>
        <translation>Espace colorimétrique</translation>
    </message>
    <message>
        <source>RAW Farbraum Groupbox</source>
        <translation>Convertir chaque image chargée dans un espace colorimétrique</translation>
    </message>
    <message>
        <source>RAW Farbraum</source>
        <translation>L'espace colorimétrique des images</translation>
    </message>
    <message>
        <source>Colorspace sRGB</source>
        <translation>sRGB</translation>
    </message>
    <message>
        <source>Colorspace Adobe RGB</source>
        <translation>Adobe RGB</translation>
    </message>
    <message>
        <source>Colorspace ProPhoto RGB</source>
        <translation>ProPhoto RGB</translation>
    </message>
    <message>
        <source>Colorspace Apple RGB</source>
        <translation>Apple RGB</translation>
    </message>
    <message>
        <source>Colorspace Best RGB</source>
        <translation>Best RGB</translation>
    </message>
    <message>
        <source>Colorspace Wide Gamut RGB</source>
        <translation>Wide Gamut RGB</translation>
    </message>
    <message>
        <source>Colorspace Colormatch RGB</source>
        <translation>ColorMatch RGB</translation>
    </message>
    <message>
        <source>Colorspace NTSC RGB</source>
        <translation>NTSC RGB</translation>
    </message>
    <message>
        <source>Colorspace PAL/SECAM RGB</source>
        <translation>PAL/SECAM RGB</translation>
    </message>
    <message>
        <source>Weißabgleich</source>
        <translation>Balance des blancs</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Groupbox</source>
        <translation>Équilibrer les blancs de chaque image chargée</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Listbox</source>
        <translation>Sources de lumière et leurs températures de couleur</translation>
    </message>
    <message>
        <source>automatisch</source>
        <translation>automatique</translation>
    </message>
    <message>
        <source>Kerzenschein</source>
        <translation>Bougie</translation>
    </message>
    <message>
        <source>Glühbirne 60 Watt</source>
        <translation>Ampoule 60 W</translation>
    </message>
    <message>
        <source>Glühbirne 100 Watt</source>
        <translation>Ampoule 100 W</translation>
    </message>
    <message>
        <source>Glühbirne 200 Watt</source>
        <translation>Ampoule 200 W</translation>
    </message>
    <message>
        <source>Halogenlampe</source>
        <translation>Lampe halogène</translation>
    </message>
    <message>
        <source>Leuchtstofflampe</source>
        <translation>Tube fluorescent</translation>
    </message>
    <message>
        <source>Morgen-/Abendsonne</source>
        <translation>Soleil du matin/du soir</translation>
    </message>
    <message>
        <source>Vor-/Nachmittagssonne</source>
        <translation>Soleil de fin de matinée/d'après-midi</translation>
    </message>
    <message>
        <source>Mittagssonne</source>
        <translation>Soleil de midi</translation>
    </message>
    <message>
        <source>bedeckter Himmel</source>
        <translation>Ciel couvert</translation>
    </message>
    <message>
        <source>Nebel</source>
        <translation>Brouillard</translation>
    </message>
    <message>
        <source>Blauer Himmel (Schatten)</source>
        <translation>Ciel bleu (ombre)</translation>
    </message>
    <message>
        <source>nördliches Himmelslicht</source>
        <translation>Lumière du ciel au nord</translation>
    </message>
    <message>
        <source>%1K</source>
        <translation>%1K</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Température de couleur</translation>
    </message>
    <message>
        <source>RAW WhiteBalance Temperatur Slider</source>
        <translation>Température de couleur en kelvins</translation>
    </message>
    <message>
        <source>Exif Orientierung in RAW-Dateien</source>
        <translation>Orientation EXIF des fichiers RAW</translation>
    </message>
    <message>
        <source>RAW Exif Orientation Groupbox</source>
        <translation>Orientation enregistrée par l'appareil</translation>
    </message>
    <message>
        <source>automatische Drehung</source>
        <translation>Rotation automatique</translation>
    </message>
    <message>
        <source>RAW Exif Orientation Automatic Rotate</source>
        <translation>Redresser les images RAW selon leur orientation EXIF</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Réduction du bruit</translation>
    </message>
    <message>
        <source>RAW DeNoise Groupbox</source>
        <translation>Réduire le bruit de chaque image chargée</translation>
    </message>
    <message>
        <source>Qualität normal</source>
        <translation>Qualité normale</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality normal</source>
        <translation>Réduction du bruit rapide</translation>
    </message>
    <message>
        <source>Qualität hoch</source>
        <translation>Haute qualité</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality hoch</source>
        <translation>Réduction du bruit par luminance</translation>
    </message>
    <message>
        <source>Qualität ultra</source>
        <translation>Qualité ultra</translation>
    </message>
    <message>
        <source>Tooltip DeNoise Quality ultra</source>
        <translation>Réduction du bruit la plus forte par luminance</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>net</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>doux</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>RAW DeNoise Slider Schärfe</source>
        <translation>Force de la réduction du bruit</translation>
    </message>
    <message>
        <source>dunkle Bilder stärker entrauschen</source>
        <translation>Réduire davantage le bruit des images sombres</translation>
    </message>
    <message>
        <source>RAW DeNoise dunklere Bilder</source>
        <translation>Les images plus sombres sont davantage débruitées</translation>
    </message>
    <message>
        <source>Hotpixel korrigieren</source>
        <translation>Corriger les pixels chauds</translation>
    </message>
    <message>
        <source>RAW DeNoise HotPixel</source>
        <translation>Supprimer les pixels clairs isolés du capteur</translation>
    </message>
    <message>
        <source>Optimierung der Belichtung</source>
        <translation>Optimisation de l'exposition</translation>
    </message>
    <message>
        <source>RAW Optimize Groupbox</source>
        <translation>Optimiser les expositions après le chargement</translation>
    </message>
    <message>
        <source>Belichtung optimieren</source>
        <translation>Optimiser l'exposition</translation>
    </message>
    <message>
        <source>RAW Optimize Belichtung optimieren</source>
        <translation>Élargir la latitude d'exposition de la série</translation>
    </message>
    <message>
        <source>dunkle Bereiche farblich optimieren</source>
        <translation>Optimiser les couleurs des zones sombres</translation>
    </message>
    <message>
        <source>RAW Optimize Darkgrey</source>
        <translation>Corriger les couleurs des zones sombres de chaque image</translation>
    </message>
    <message>
        <source>Details in Lichtern extrahieren</source>
        <translation>Extraire les détails des hautes lumières</translation>
    </message>
    <message>
        <source>RAW Optimize Lights</source>
        <translation>Conserver les détails des hautes lumières</translation>
    </message>
    <message>
        <source>original Sensordaten verwenden (RAW)</source>
        <translation>Utiliser les données brutes du capteur (RAW)</translation>
    </message>
    <message>
        <source>RAW Optimize SensorData</source>
        <translation>Travailler sur les données du capteur des fichiers RAW</translation>
    </message>
    <message>
        <source>Ausrichtung</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <source>RAW Alignment Groupbox</source>
        <translation>Aligner les images de la série après le chargement</translation>
    </message>
    <message>
        <source>Qualität schnell</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>Tooltip Align Quality low</source>
        <translation>Alignement rapide</translation>
    </message>
    <message>
        <source>Tooltip Align Quality normal</source>
        <translation>Alignement normal</translation>
    </message>
    <message>
        <source>Tooltip Align Quality high</source>
        <translation>Alignement précis</translation>
    </message>
    <message>
        <source>Tooltip Align Quality Ultra</source>
        <translation>Alignement le plus précis</translation>
    </message>
    <message>
        <source>automatischer Beschnitt ausgerichteter Bilder</source>
        <translation>Recadrer automatiquement les images alignées</translation>
    </message>
    <message>
        <source>RAW automatischer Beschnitt</source>
        <translation>Couper les bords laissés vides par l'alignement</translation>
    </message>
    <message>
        <source>Interpolation:</source>
        <translation>Interpolation :</translation>
    </message>
    <message>
        <source>RAW tooltip Ausrichtungsartefakte reduzieren</source>
        <translation>Interpolation des images alignées</translation>
    </message>
    <message>
        <source>Interpolation keine</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Interpolation linear</source>
        <translation>linéaire</translation>
    </message>
    <message>
        <source>Interpolation quadratisch</source>
        <translation>quadratique</translation>
    </message>
    <message>
        <source>Interpolation kubisch</source>
        <translation>cubique</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve</source>
        <translation>courbe en S</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve quadratisch</source>
        <translation>courbe en S quadratique</translation>
    </message>
    <message>
        <source>Interpolation S-Kurve kubisch</source>
        <translation>courbe en S cubique</translation>
    </message>
    <message>
        <source>Verschiebung korrigieren</source>
        <translation>Corriger le décalage</translation>
    </message>
    <message>
        <source>RAW Align Verschiebung</source>
        <translation>Corriger le décalage entre les images</translation>
    </message>
    <message>
        <source>Kamerarotation korrigieren</source>
        <translation>Corriger la rotation de l'appareil</translation>
    </message>
    <message>
        <source>RAW Align Rotate</source>
        <translation>Corriger la rotation et le zoom de l'appareil entre les images</translation>
    </message>
    <message>
        <source>Kamerazoom korrigieren</source>
        <translation>Corriger le zoom de l'appareil</translation>
    </message>
    <message>
        <source>Bewegung/ Scherung/ Drehung korrigieren</source>
        <translation>Corriger mouvement/ cisaillement/ rotation</translation>
    </message>
    <message>
        <source>RAW Align Ghosting/Details</source>
        <translation>Corriger en détail mouvement, cisaillement et rotation</translation>
    </message>
    <message>
        <source>Mikrodetails korrigieren</source>
        <translation>Corriger les micro-détails</translation>
    </message>
    <message>
        <source>RAW Align Mikrodetails</source>
        <translation>Corriger les plus petits détails</translation>
    </message>
    <message>
        <source>Genauigkeit</source>
        <translation>Précision</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>élevée</translation>
    </message>
    <message>
        <source>RAW Align Genauigkeit Slider</source>
        <translation>Précision de l'alignement</translation>
    </message>
    <message>
        <source>Suchradius</source>
        <translation>Rayon de recherche</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>RAW Align Suchradius Slider</source>
        <translation>Jusqu'où l'alignement cherche</translation>
    </message>
    <message>
        <source>genetischen Algorithmus verwenden</source>
        <translation>Utiliser l'algorithme génétique</translation>
    </message>
    <message>
        <source>RAW genetischer Algorithmus</source>
        <translation>Chercher l'alignement avec un algorithme génétique</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Correction des images fantômes</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Supprimer les fantômes des sujets mobiles après le chargement</translation>
    </message>
    <message>
        <source>use local MTB</source>
        <translation>Détection locale des fantômes</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Détecter les fantômes zone par zone</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Type de sujet pour la détection locale</translation>
    </message>
    <message>
        <source>Landschaft/Himmel</source>
        <translation>Paysage/ciel</translation>
    </message>
    <message>
        <source>Straßen/Gebäude</source>
        <translation>Rues/bâtiments</translation>
    </message>
    <message>
        <source>Menschen/Tiere</source>
        <translation>Personnes/animaux</translation>
    </message>
    <message>
        <source>Sportwagen/Feuer</source>
        <translation>Voitures de sport/feu</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>forte</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Intensité de la suppression des fantômes</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Netteté des masques de fantômes</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Les images forment un panorama : la peinture passe d'un bord à l'autre</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow Topic</source>
        <translation>&lt;h3&gt;Développement RAW&lt;/h3&gt;&lt;p&gt;Ces réglages s'appliquent au chargement d'une série ou d'une image : réduction du bruit, balance des blancs et espace colorimétrique de chaque image, puis alignement, optimisation de l'exposition et suppression des fantômes de la série.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow VERSION_VIREO</source>
        <translation>&lt;p&gt;Décochez « Toujours afficher cette fenêtre » pour charger avec ces réglages sans question ; la fenêtre reste accessible par le menu.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRRAWDevelopmentWindow Exif-Orientation</source>
        <translation>&lt;p&gt;La rotation automatique redresse les images RAW selon l'orientation enregistrée par l'appareil.&lt;/p&gt;</translation>
    </message>
</context>
</TS>
