<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Tonemapping Fattal</source>
        <translation>Mappage tonal Fattal</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Rayon</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>petit</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>grand</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>bas</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>élevé</translation>
    </message>
    <message>
        <source>Lichtkompression</source>
        <translation>Compression des lumières</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>fort</translation>
    </message>
    <message>
        <source>Makrodetail</source>
        <translation>Macro-détail</translation>
    </message>
    <message>
        <source>Mikrodetail</source>
        <translation>Micro-détail</translation>
    </message>
    <message>
        <source>Maskierung</source>
        <translation>Masquage</translation>
    </message>
    <message>
        <source>Tonemapping Mittelwert</source>
        <translation>Mappage tonal moyenne</translation>
    </message>
    <message>
        <source>Tonemapping Mittelwert-Exponent</source>
        <translation>Mappage tonal exposant moyen</translation>
    </message>
    <message>
        <source>Tonemapping Sigmoid</source>
        <translation>Mappage tonal sigmoïde</translation>
    </message>
    <message>
        <source>Tonemapping Surreal</source>
        <translation>Mappage tonal surréaliste</translation>
    </message>
    <message>
        <source>Tonemapping Intensiv</source>
        <translation>Mappage tonal intense</translation>
    </message>
    <message>
        <source>Kantenverstärker</source>
        <translation>Renforcement des contours</translation>
    </message>
    <message>
        <source>Farbton Kantenverstärker</source>
        <translation>Renforcement des contours teinté</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <source>Schärfen</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>Stärke</source>
        <translation>Force</translation>
    </message>
    <message>
        <source>Schärfen Luminance (HD)</source>
        <translation>Netteté luminance (HD)</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Réduction du bruit</translation>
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
        <source>Entrauschen (Median)</source>
        <translation>Réduction du bruit (médiane)</translation>
    </message>
    <message>
        <source>Himmel entrauschen</source>
        <translation>Réduction du bruit du ciel</translation>
    </message>
    <message>
        <source>Himmelfarbe</source>
        <translation>Couleur du ciel</translation>
    </message>
    <message>
        <source>Entrauschen (Min-Max)</source>
        <translation>Réduction du bruit (min-max)</translation>
    </message>
    <message>
        <source>Entrauschen (Iterativ)</source>
        <translation>Réduction du bruit (itérative)</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Itérations</translation>
    </message>
    <message>
        <source>Drehung</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>links</source>
        <translation>gauche</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>droite</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Torsion</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>2-fach</source>
        <translation>2×</translation>
    </message>
    <message>
        <source>Zentrum</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Perspektive korrigieren</source>
        <translation>Corriger la perspective</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>haut</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>bas</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Correction d’objectif</translation>
    </message>
    <message>
        <source>Tonne</source>
        <translation>Barillet</translation>
    </message>
    <message>
        <source>Kissen</source>
        <translation>Coussinet</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Airbag</source>
        <translation>Airbag</translation>
    </message>
    <message>
        <source>Verzerrung</source>
        <translation>Distorsion</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Dynamische Helligkeit</source>
        <translation>Luminosité dynamique</translation>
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
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>automatischer Schwarz/Weißpunkt</source>
        <translation>Point noir/blanc automatique</translation>
    </message>
    <message>
        <source>gewogener Schwarz/Weißpunkt</source>
        <translation>Point noir/blanc pondéré</translation>
    </message>
    <message>
        <source>Spreizung</source>
        <translation>Étalement</translation>
    </message>
    <message>
        <source>Helligkeit Kontrast Gamma</source>
        <translation>Luminosité contraste gamma</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Kontrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Gamma Korrektur</source>
        <translation>Correction gamma</translation>
    </message>
    <message>
        <source>Licht/Schatten anpassen</source>
        <translation>Ajuster hautes lumières/ombres</translation>
    </message>
    <message>
        <source>Lichter abschneiden</source>
        <translation>Écrêter les hautes lumières</translation>
    </message>
    <message>
        <source>Schatten abschneiden</source>
        <translation>Écrêter les ombres</translation>
    </message>
    <message>
        <source>Lichter anpassen</source>
        <translation>Ajuster les hautes lumières</translation>
    </message>
    <message>
        <source>Schatten anpassen</source>
        <translation>Ajuster les ombres</translation>
    </message>
    <message>
        <source>manueller Schwarz/Weißpunkt</source>
        <translation>Point noir/blanc manuel</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Point noir</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>Point blanc</translation>
    </message>
    <message>
        <source>Vignettierung</source>
        <translation>Vignettage</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>dur</translation>
    </message>
    <message>
        <source>Seitenverhältnis</source>
        <translation>Rapport d’aspect</translation>
    </message>
    <message>
        <source>Kreis</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>Motiv</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Gradationskurve</source>
        <translation>Courbe de gradation</translation>
    </message>
    <message>
        <source>Graustufenumwandlung</source>
        <translation>Conversion en niveaux de gris</translation>
    </message>
    <message>
        <source>Rotanteil</source>
        <translation>Part de rouge</translation>
    </message>
    <message>
        <source>Gelbanteil</source>
        <translation>Part de jaune</translation>
    </message>
    <message>
        <source>Grünanteil</source>
        <translation>Part de vert</translation>
    </message>
    <message>
        <source>Cyananteil</source>
        <translation>Part de cyan</translation>
    </message>
    <message>
        <source>Blauanteil</source>
        <translation>Part de bleu</translation>
    </message>
    <message>
        <source>Violettanteil</source>
        <translation>Part de violet</translation>
    </message>
    <message>
        <source>Körnung hinzufügen</source>
        <translation>Ajouter du grain</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>Bleach Bypass</source>
        <translation>Sans blanchiment</translation>
    </message>
    <message>
        <source>Entfärbung</source>
        <translation>Désaturation</translation>
    </message>
    <message>
        <source>Veiling Glare</source>
        <translation>Voile lumineux</translation>
    </message>
    <message>
        <source>Local Contrast</source>
        <translation>Contraste local</translation>
    </message>
    <message>
        <source>Weicher Kontrast</source>
        <translation>Contraste doux</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>Originalbild einblenden</source>
        <translation>Mélanger l’original</translation>
    </message>
    <message>
        <source>invers</source>
        <translation>inverse</translation>
    </message>
    <message>
        <source>automatischer lokaler Weißabgleich</source>
        <translation>Balance des blancs locale automatique</translation>
    </message>
    <message>
        <source>chromatische Aberrationen korrigieren</source>
        <translation>Corriger les aberrations chromatiques</translation>
    </message>
    <message>
        <source>Farbleuchtkraft</source>
        <translation>Éclat des couleurs</translation>
    </message>
    <message>
        <source>Farbtemperatur</source>
        <translation>Température de couleur</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation>Température</translation>
    </message>
    <message>
        <source>kalt</source>
        <translation>froid</translation>
    </message>
    <message>
        <source>warm</source>
        <translation>chaud</translation>
    </message>
    <message>
        <source>graue Tinte</source>
        <translation>Encre grise</translation>
    </message>
    <message>
        <source>Bleichung</source>
        <translation>Blanchiment</translation>
    </message>
    <message>
        <source>Farbton Sättigung Belichtung</source>
        <translation>Teinte saturation exposition</translation>
    </message>
    <message>
        <source>links drehen</source>
        <translation>tourner à gauche</translation>
    </message>
    <message>
        <source>rechts drehen</source>
        <translation>tourner à droite</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Belichtung</source>
        <translation>Exposition</translation>
    </message>
    <message>
        <source>Farbtöne anpassen</source>
        <translation>Ajuster les teintes</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Licht/Schatten färben</source>
        <translation>Colorer hautes lumières/ombres</translation>
    </message>
    <message>
        <source>Lichter färben</source>
        <translation>Colorer les hautes lumières</translation>
    </message>
    <message>
        <source>Schatten färben</source>
        <translation>Colorer les ombres</translation>
    </message>
    <message>
        <source>Negativ</source>
        <translation>Négatif</translation>
    </message>
    <message>
        <source>manueller Weißabgleich</source>
        <translation>Balance des blancs manuelle</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Farbbalance</source>
        <translation>Balance des couleurs</translation>
    </message>
    <message>
        <source>Cyan-Rot</source>
        <translation>Cyan-rouge</translation>
    </message>
    <message>
        <source>Magenta-Grün</source>
        <translation>Magenta-vert</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Gelb-Blau</source>
        <translation>Jaune-bleu</translation>
    </message>
    <message>
        <source>Foto-Reflektor</source>
        <translation>Réflecteur photo</translation>
    </message>
    <message>
        <source>Sepia Tönung</source>
        <translation>Virage sépia</translation>
    </message>
    <message>
        <source>Farbpalette</source>
        <translation>Palette de couleurs</translation>
    </message>
    <message>
        <source>weniger</source>
        <translation>moins</translation>
    </message>
    <message>
        <source>mehr</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Himmelblau</source>
        <translation>Bleu ciel</translation>
    </message>
    <message>
        <source>Königsblau</source>
        <translation>Bleu roi</translation>
    </message>
    <message>
        <source>Lila</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Color Contrast</source>
        <translation>Contraste des couleurs</translation>
    </message>
    <message>
        <source>Polfilter</source>
        <translation>Filtre polarisant</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Hautes lumières</translation>
    </message>
    <message>
        <source>Bildleuchten</source>
        <translation>Lueur de l’image</translation>
    </message>
    <message>
        <source>kantenerhaltende Weichzeichnung</source>
        <translation>Flou préservant les contours</translation>
    </message>
    <message>
        <source>Farbton Weichzeichnung</source>
        <translation>Flou de teinte</translation>
    </message>
    <message>
        <source>Fokus</source>
        <translation>Mise au point</translation>
    </message>
    <message>
        <source>Weichzeichnung</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Wachsbild</source>
        <translation>Image de cire</translation>
    </message>
    <message>
        <source>Weiches Relief</source>
        <translation>Relief doux</translation>
    </message>
    <message>
        <source>Farbtonung</source>
        <translation>Virage</translation>
    </message>
    <message>
        <source>Lichtquelle</source>
        <translation>Source lumineuse</translation>
    </message>
    <message>
        <source>Solarize</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>Comic-Stil</source>
        <translation>Style bande dessinée</translation>
    </message>
    <message>
        <source>Linienstärke</source>
        <translation>Épaisseur du trait</translation>
    </message>
    <message>
        <source>schmal</source>
        <translation>étroit</translation>
    </message>
    <message>
        <source>breit</source>
        <translation>large</translation>
    </message>
    <message>
        <source>Solarisierung</source>
        <translation>Solarisation</translation>
    </message>
    <message>
        <source>Abstufungen</source>
        <translation>Niveaux</translation>
    </message>
    <message>
        <source>wenige</source>
        <translation>peu</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>toutes</translation>
    </message>
    <message>
        <source>Bleistiftzeichnung</source>
        <translation>Dessin au crayon</translation>
    </message>
    <message>
        <source>Linienhärte</source>
        <translation>Dureté du trait</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt shift</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Schärfegrenze</source>
        <translation>Limite de netteté</translation>
    </message>
    <message>
        <source>Posterize</source>
        <translation>Postérisation</translation>
    </message>
    <message>
        <source>Unter Wasser</source>
        <translation>Sous l’eau</translation>
    </message>
    <message>
        <source>Wassertiefe</source>
        <translation>Profondeur de l’eau</translation>
    </message>
    <message>
        <source>0m</source>
        <translation>0 m</translation>
    </message>
    <message>
        <source>50m</source>
        <translation>50 m</translation>
    </message>
    <message>
        <source>Wave Distort</source>
        <translation>Distorsion en vagues</translation>
    </message>
    <message>
        <source>horizontal Frequenz</source>
        <translation>Fréquence horizontale</translation>
    </message>
    <message>
        <source>vertikal Frequenz</source>
        <translation>Fréquence verticale</translation>
    </message>
    <message>
        <source>horizontal Amplitude</source>
        <translation>Amplitude horizontale</translation>
    </message>
    <message>
        <source>vertikal Amplitude</source>
        <translation>Amplitude verticale</translation>
    </message>
    <message>
        <source>Wellenreflektion</source>
        <translation>Reflet des vagues</translation>
    </message>
    <message>
        <source>Rahmen</source>
        <translation>Cadre</translation>
    </message>
    <message>
        <source>Rundung</source>
        <translation>Arrondi</translation>
    </message>
    <message>
        <source>eckig</source>
        <translation>carré</translation>
    </message>
    <message>
        <source>rund</source>
        <translation>rond</translation>
    </message>
    <message>
        <source>Randfarbe</source>
        <translation>Couleur du cadre</translation>
    </message>
    <message>
        <source>Sin City</source>
        <translation>Sin City</translation>
    </message>
    <message>
        <source>Sin City Invers</source>
        <translation>Sin City inversé</translation>
    </message>
    <message>
        <source>tooltip Radius</source>
        <translation>Règle « Rayon ».</translation>
    </message>
    <message>
        <source>tooltip Intensität</source>
        <translation>Règle « Intensité ».</translation>
    </message>
    <message>
        <source>tooltip Lichtkompression</source>
        <translation>Règle « Compression des lumières ».</translation>
    </message>
    <message>
        <source>tooltip Makrodetail</source>
        <translation>Règle « Macro-détail ».</translation>
    </message>
    <message>
        <source>tooltip Mikrodetail</source>
        <translation>Règle « Micro-détail ».</translation>
    </message>
    <message>
        <source>tooltip Maskierung</source>
        <translation>Règle « Masquage ».</translation>
    </message>
    <message>
        <source>tooltip Blendmode</source>
        <translation>Mode de fusion du calque</translation>
    </message>
    <message>
        <source>tooltip Geometry</source>
        <translation>Zones locales de l’opérateur</translation>
    </message>
    <message>
        <source>tooltip Farbton</source>
        <translation>Règle « Teinte ».</translation>
    </message>
    <message>
        <source>tooltip Stärke</source>
        <translation>Règle « Force ».</translation>
    </message>
    <message>
        <source>tooltip Qualität</source>
        <translation>Règle « Qualité ».</translation>
    </message>
    <message>
        <source>tooltip Schärfe</source>
        <translation>Règle « Netteté ».</translation>
    </message>
    <message>
        <source>tooltip Himmelfarbe</source>
        <translation>Règle « Couleur du ciel ».</translation>
    </message>
    <message>
        <source>tooltip Iterationen</source>
        <translation>Règle « Itérations ».</translation>
    </message>
    <message>
        <source>tooltip Winkel</source>
        <translation>Règle « Angle ».</translation>
    </message>
    <message>
        <source>tooltip Twist</source>
        <translation>Règle « Torsion ».</translation>
    </message>
    <message>
        <source>tooltip Zoom</source>
        <translation>Règle « Zoom ».</translation>
    </message>
    <message>
        <source>tooltip Zentrum</source>
        <translation>Règle « Centre ».</translation>
    </message>
    <message>
        <source>tooltip Vertikal</source>
        <translation>Règle « Vertical ».</translation>
    </message>
    <message>
        <source>tooltip Horizontal</source>
        <translation>Règle « Horizontal ».</translation>
    </message>
    <message>
        <source>tooltip Position</source>
        <translation>Règle « Position ».</translation>
    </message>
    <message>
        <source>tooltip Verzerrung</source>
        <translation>Règle « Distorsion ».</translation>
    </message>
    <message>
        <source>tooltip Kompression</source>
        <translation>Règle « Compression ».</translation>
    </message>
    <message>
        <source>tooltip Spreizung</source>
        <translation>Règle « Étalement ».</translation>
    </message>
    <message>
        <source>tooltip Helligkeit</source>
        <translation>Règle « Luminosité ».</translation>
    </message>
    <message>
        <source>tooltip Kontrast</source>
        <translation>Règle « Contraste ».</translation>
    </message>
    <message>
        <source>tooltip Gamma Korrektur</source>
        <translation>Règle « Correction gamma ».</translation>
    </message>
    <message>
        <source>tooltip Lichter abschneiden</source>
        <translation>Règle « Écrêter les hautes lumières ».</translation>
    </message>
    <message>
        <source>tooltip Schatten abschneiden</source>
        <translation>Règle « Écrêter les ombres ».</translation>
    </message>
    <message>
        <source>tooltip Lichter anpassen</source>
        <translation>Règle « Ajuster les hautes lumières ».</translation>
    </message>
    <message>
        <source>tooltip Schatten anpassen</source>
        <translation>Règle « Ajuster les ombres ».</translation>
    </message>
    <message>
        <source>tooltip Schwarzpunkt</source>
        <translation>Règle « Point noir ».</translation>
    </message>
    <message>
        <source>tooltip Weißpunkt</source>
        <translation>Règle « Point blanc ».</translation>
    </message>
    <message>
        <source>tooltip Seitenverhältnis</source>
        <translation>Règle « Rapport d’aspect ».</translation>
    </message>
    <message>
        <source>tooltip Gradationskurve</source>
        <translation>Règle « Courbe de gradation ».</translation>
    </message>
    <message>
        <source>tooltip Rotanteil</source>
        <translation>Règle « Part de rouge ».</translation>
    </message>
    <message>
        <source>tooltip Gelbanteil</source>
        <translation>Règle « Part de jaune ».</translation>
    </message>
    <message>
        <source>tooltip Grünanteil</source>
        <translation>Règle « Part de vert ».</translation>
    </message>
    <message>
        <source>tooltip Cyananteil</source>
        <translation>Règle « Part de cyan ».</translation>
    </message>
    <message>
        <source>tooltip Blauanteil</source>
        <translation>Règle « Part de bleu ».</translation>
    </message>
    <message>
        <source>tooltip Violettanteil</source>
        <translation>Règle « Part de violet ».</translation>
    </message>
    <message>
        <source>tooltip Körnung</source>
        <translation>Règle « Grain ».</translation>
    </message>
    <message>
        <source>tooltip Glättung</source>
        <translation>Règle « Lissage ».</translation>
    </message>
    <message>
        <source>tooltip Entfärbung</source>
        <translation>Règle « Désaturation ».</translation>
    </message>
    <message>
        <source>tooltip Temperatur</source>
        <translation>Règle « Température ».</translation>
    </message>
    <message>
        <source>tooltip Bleichung</source>
        <translation>Règle « Blanchiment ».</translation>
    </message>
    <message>
        <source>tooltip Sättigung</source>
        <translation>Règle « Saturation ».</translation>
    </message>
    <message>
        <source>tooltip Belichtung</source>
        <translation>Règle « Exposition ».</translation>
    </message>
    <message>
        <source>tooltip Rot</source>
        <translation>Règle « Rouge ».</translation>
    </message>
    <message>
        <source>tooltip Gelb</source>
        <translation>Règle « Jaune ».</translation>
    </message>
    <message>
        <source>tooltip Grün</source>
        <translation>Règle « Vert ».</translation>
    </message>
    <message>
        <source>tooltip Cyan</source>
        <translation>Règle « Cyan ».</translation>
    </message>
    <message>
        <source>tooltip Blau</source>
        <translation>Règle « Bleu ».</translation>
    </message>
    <message>
        <source>tooltip Violett</source>
        <translation>Règle « Violet ».</translation>
    </message>
    <message>
        <source>tooltip Lichter färben</source>
        <translation>Règle « Colorer les hautes lumières ».</translation>
    </message>
    <message>
        <source>tooltip Schatten färben</source>
        <translation>Règle « Colorer les ombres ».</translation>
    </message>
    <message>
        <source>tooltip Farbe</source>
        <translation>Règle « Couleur ».</translation>
    </message>
    <message>
        <source>tooltip Cyan-Rot</source>
        <translation>Règle « Cyan-rouge ».</translation>
    </message>
    <message>
        <source>tooltip Magenta-Grün</source>
        <translation>Règle « Magenta-vert ».</translation>
    </message>
    <message>
        <source>tooltip Gelb-Blau</source>
        <translation>Règle « Jaune-bleu ».</translation>
    </message>
    <message>
        <source>tooltip Orange</source>
        <translation>Règle « Orange ».</translation>
    </message>
    <message>
        <source>tooltip Himmelblau</source>
        <translation>Règle « Bleu ciel ».</translation>
    </message>
    <message>
        <source>tooltip Königsblau</source>
        <translation>Règle « Bleu roi ».</translation>
    </message>
    <message>
        <source>tooltip Lila</source>
        <translation>Règle « Violet ».</translation>
    </message>
    <message>
        <source>tooltip Magenta</source>
        <translation>Règle « Magenta ».</translation>
    </message>
    <message>
        <source>tooltip Details</source>
        <translation>Règle « Détails ».</translation>
    </message>
    <message>
        <source>tooltip Lichter</source>
        <translation>Règle « Hautes lumières ».</translation>
    </message>
    <message>
        <source>tooltip Weichzeichnung</source>
        <translation>Règle « Flou ».</translation>
    </message>
    <message>
        <source>tooltip Farbtonung</source>
        <translation>Règle « Virage ».</translation>
    </message>
    <message>
        <source>tooltip Lichtquelle</source>
        <translation>Règle « Source lumineuse ».</translation>
    </message>
    <message>
        <source>tooltip Linienstärke</source>
        <translation>Règle « Épaisseur du trait ».</translation>
    </message>
    <message>
        <source>tooltip Solarisierung</source>
        <translation>Règle « Solarisation ».</translation>
    </message>
    <message>
        <source>tooltip Abstufungen</source>
        <translation>Règle « Niveaux ».</translation>
    </message>
    <message>
        <source>tooltip Linienhärte</source>
        <translation>Règle « Dureté du trait ».</translation>
    </message>
    <message>
        <source>tooltip Breite</source>
        <translation>Règle « Largeur ».</translation>
    </message>
    <message>
        <source>tooltip Schärfegrenze</source>
        <translation>Règle « Limite de netteté ».</translation>
    </message>
    <message>
        <source>tooltip Wassertiefe</source>
        <translation>Règle « Profondeur de l’eau ».</translation>
    </message>
    <message>
        <source>tooltip horizontal Frequenz</source>
        <translation>Règle « Fréquence horizontale ».</translation>
    </message>
    <message>
        <source>tooltip vertikal Frequenz</source>
        <translation>Règle « Fréquence verticale ».</translation>
    </message>
    <message>
        <source>tooltip horizontal Amplitude</source>
        <translation>Règle « Amplitude horizontale ».</translation>
    </message>
    <message>
        <source>tooltip vertikal Amplitude</source>
        <translation>Règle « Amplitude verticale ».</translation>
    </message>
    <message>
        <source>tooltip Wellenreflektion</source>
        <translation>Règle « Reflet des vagues ».</translation>
    </message>
    <message>
        <source>tooltip Rundung</source>
        <translation>Règle « Arrondi ».</translation>
    </message>
    <message>
        <source>tooltip Randfarbe</source>
        <translation>Règle « Couleur du cadre ».</translation>
    </message>
    <message>
        <source>Fotostil: Low-Key</source>
        <translation>Style photo : low key</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>gris</translation>
    </message>
    <message>
        <source>bunt</source>
        <translation>coloré</translation>
    </message>
    <message>
        <source>Fotostil: High-Key</source>
        <translation>Style photo : high key</translation>
    </message>
    <message>
        <source>Bleichen</source>
        <translation>Blanchiment</translation>
    </message>
    <message>
        <source>tooltip Bleichen</source>
        <translation>Règle « Blanchiment ».</translation>
    </message>
    <message>
        <source>Fotostil: Cross-Entwicklung</source>
        <translation>Style photo : traitement croisé</translation>
    </message>
    <message>
        <source>Vignette</source>
        <translation>Vignette</translation>
    </message>
    <message>
        <source>tooltip Vignette</source>
        <translation>Règle « Vignette ».</translation>
    </message>
    <message>
        <source>Fotostil: Indian Summer</source>
        <translation>Style photo : été indien</translation>
    </message>
    <message>
        <source>Leuchten</source>
        <translation>Lueur</translation>
    </message>
    <message>
        <source>tooltip Leuchten</source>
        <translation>Règle « Lueur ».</translation>
    </message>
    <message>
        <source>Fotostil: Infrarot</source>
        <translation>Style photo : infrarouge</translation>
    </message>
    <message>
        <source>Fotostil: Lith-Print</source>
        <translation>Style photo : tirage lith</translation>
    </message>
    <message>
        <source>Fotostil: Buttercream</source>
        <translation>Style photo : buttercream</translation>
    </message>
    <message>
        <source>Fotostil: Holga</source>
        <translation>Style photo : Holga</translation>
    </message>
    <message>
        <source>Fotostil: Orton</source>
        <translation>Style photo : Orton</translation>
    </message>
    <message>
        <source>Fotostil: Lomo</source>
        <translation>Style photo : Lomo</translation>
    </message>
    <message>
        <source>Fotostil: Dragan</source>
        <translation>Style photo : Dragan</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Détail</translation>
    </message>
    <message>
        <source>tooltip Detail</source>
        <translation>Règle « Détail ».</translation>
    </message>
    <message>
        <source>Jahreszeit</source>
        <translation>Saison</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>tooltip Tag</source>
        <translation>Règle le « Jour » de l’année.</translation>
    </message>
    <message>
        <source>Januar</source>
        <translation>janvier</translation>
    </message>
    <message>
        <source>Dezember</source>
        <translation>décembre</translation>
    </message>
    <message>
        <source>Struktur (Staub)</source>
        <translation>Structure (poussière)</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>tooltip Typ</source>
        <translation>Choisit la texture.</translation>
    </message>
    <message>
        <source>idx1</source>
        <translation>idx1</translation>
    </message>
    <message>
        <source>idx7</source>
        <translation>idx7</translation>
    </message>
    <message>
        <source>Dichte</source>
        <translation>Densité</translation>
    </message>
    <message>
        <source>tooltip Dichte</source>
        <translation>Règle « Densité ».</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>tooltip Größe</source>
        <translation>Règle « Taille ».</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>blanc</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>noir</translation>
    </message>
    <message>
        <source>Zufall</source>
        <translation>Hasard</translation>
    </message>
    <message>
        <source>tooltip Zufall</source>
        <translation>Règle « Hasard ».</translation>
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
        <source>Struktur (Stoffe)</source>
        <translation>Structure (tissus)</translation>
    </message>
    <message>
        <source>Feinheit</source>
        <translation>Finesse</translation>
    </message>
    <message>
        <source>tooltip Feinheit</source>
        <translation>Règle « Finesse ».</translation>
    </message>
    <message>
        <source>grob</source>
        <translation>grossier</translation>
    </message>
    <message>
        <source>fein</source>
        <translation>fin</translation>
    </message>
    <message>
        <source>Prägung</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>tooltip Prägung</source>
        <translation>Règle « Relief ».</translation>
    </message>
    <message>
        <source>Unschärfe</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>tooltip Unschärfe</source>
        <translation>Règle « Flou ».</translation>
    </message>
    <message>
        <source>Struktur (Risse)</source>
        <translation>Structure (fissures)</translation>
    </message>
    <message>
        <source>Struktur (Stein)</source>
        <translation>Structure (pierre)</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>Struktur (Papier)</source>
        <translation>Structure (papier)</translation>
    </message>
    <message>
        <source>Struktur (Metalle)</source>
        <translation>Structure (métaux)</translation>
    </message>
    <message>
        <source>Struktur (Puzzle)</source>
        <translation>Structure (puzzle)</translation>
    </message>
    <message>
        <source>Struktur (Wellen)</source>
        <translation>Structure (vagues)</translation>
    </message>
    <message>
        <source>Struktur (Leinen)</source>
        <translation>Structure (lin)</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Blendmode Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Blendmode Aufhellen</source>
        <translation>Éclaircir</translation>
    </message>
    <message>
        <source>Blendmode Abdunkeln</source>
        <translation>Obscurcir</translation>
    </message>
    <message>
        <source>Blendmode Durchschnitt</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Blendmode Multiplizieren</source>
        <translation>Produit</translation>
    </message>
    <message>
        <source>Blendmode Länge</source>
        <translation>Longueur</translation>
    </message>
    <message>
        <source>Blendmode Doppelte Stärke</source>
        <translation>Double intensité</translation>
    </message>
    <message>
        <source>Blendmode Kubisch</source>
        <translation>Cubique</translation>
    </message>
    <message>
        <source>Blendmode Euklidisch</source>
        <translation>Euclidien</translation>
    </message>
    <message>
        <source>Blendmode Überblenden</source>
        <translation>Incrustation</translation>
    </message>
    <message>
        <source>Blendmode Differenz</source>
        <translation>Différence</translation>
    </message>
    <message>
        <source>Blendmode Negation</source>
        <translation>Négation</translation>
    </message>
    <message>
        <source>Blendmode Ausschluss</source>
        <translation>Exclusion</translation>
    </message>
    <message>
        <source>Blendmode Invers Addieren</source>
        <translation>Addition inverse</translation>
    </message>
    <message>
        <source>Blendmode Negativ Multiplizieren</source>
        <translation>Superposition</translation>
    </message>
    <message>
        <source>Blendmode Weiches Licht</source>
        <translation>Lumière douce</translation>
    </message>
    <message>
        <source>Blendmode Hartes Licht</source>
        <translation>Lumière crue</translation>
    </message>
    <message>
        <source>Blendmode Lineares Licht</source>
        <translation>Lumière linéaire</translation>
    </message>
    <message>
        <source>Blendmode Strahlendes Licht</source>
        <translation>Lumière vive</translation>
    </message>
    <message>
        <source>Blendmode Lichtpunkt</source>
        <translation>Lumière ponctuelle</translation>
    </message>
    <message>
        <source>Blendmode Farbig abwedeln</source>
        <translation>Densité couleur −</translation>
    </message>
    <message>
        <source>Blendmode Farbig nachbelichten</source>
        <translation>Densité couleur +</translation>
    </message>
    <message>
        <source>Blendmode Linear abwedeln</source>
        <translation>Densité linéaire −</translation>
    </message>
    <message>
        <source>Blendmode Linear nachbelichten</source>
        <translation>Densité linéaire +</translation>
    </message>
    <message>
        <source>Blendmode Reflektieren</source>
        <translation>Réfléchir</translation>
    </message>
    <message>
        <source>Blendmode Leuchten</source>
        <translation>Lueur</translation>
    </message>
    <message>
        <source>Blendmode Farbe expandieren</source>
        <translation>Étendre la couleur</translation>
    </message>
    <message>
        <source>Blendmode Farbe komprimieren</source>
        <translation>Comprimer la couleur</translation>
    </message>
    <message>
        <source>Blendmode Harte Mischung</source>
        <translation>Mélange maximal</translation>
    </message>
    <message>
        <source>Blendmode Quadratische Division</source>
        <translation>Division quadratique</translation>
    </message>
    <message>
        <source>Blendmode Phoenix</source>
        <translation>Phénix</translation>
    </message>
    <message>
        <source>Blendmode Division</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>keine Parameter verfügbar</source>
        <translation>aucun paramètre disponible</translation>
    </message>
    <message>
        <source>Tooltip LayerEffekt SpinBox</source>
        <translation>Opacité du calque</translation>
    </message>
    <message>
        <source>Tooltip SliderButton Texture Select</source>
        <translation>Choisir une texture</translation>
    </message>
    <message>
        <source>Tooltip SliderButton Realtime Preview</source>
        <translation>Parcourir le curseur dans l’aperçu</translation>
    </message>
    <message>
        <source>Tooltip GeometryButton Select</source>
        <translation>Modifier les zones locales</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonCopy Select</source>
        <translation>Copier les zones locales</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonPaste Select</source>
        <translation>Coller les zones locales</translation>
    </message>
    <message>
        <source>Tooltip GeometryButtonClear Select</source>
        <translation>Supprimer les zones locales</translation>
    </message>
</context>
</TS>
