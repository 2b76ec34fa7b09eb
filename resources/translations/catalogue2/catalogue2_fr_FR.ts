<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Tonemapping Quotient</source>
        <translation>Mappage des tons : quotient</translation>
    </message>
    <message>
        <source>Tonemapping Gradient-Luminanz</source>
        <translation>Mappage des tons : luminance du gradient</translation>
    </message>
    <message>
        <source>Tonemapping Konstanter Gradient</source>
        <translation>Mappage des tons : gradient constant</translation>
    </message>
    <message>
        <source>Tonemapping Mittelwert-Gradient</source>
        <translation>Mappage des tons : gradient moyen</translation>
    </message>
    <message>
        <source>Tonemapping Retinex</source>
        <translation>Mappage des tons : Retinex</translation>
    </message>
    <message>
        <source>Tonemapping Retinex Luminance</source>
        <translation>Mappage des tons : luminance Retinex</translation>
    </message>
    <message>
        <source>Entrauschen Farbwolken</source>
        <translation>Débruitage nuages de couleur</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (UHD)</source>
        <translation>Débruitage luminance (UHD)</translation>
    </message>
    <message>
        <source>11</source>
        <translation>11</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>Entrauschen (Gap Fill)</source>
        <translation>Débruitage (comblement)</translation>
    </message>
    <message>
        <source>Grenzwert</source>
        <translation>Seuil</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Lisser</translation>
    </message>
    <message>
        <source>Details restaurieren</source>
        <translation>Restaurer les détails</translation>
    </message>
    <message>
        <source>Dither (Floyd Steinberg)</source>
        <translation>Tramage (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>Entrauschen (Farbe)</source>
        <translation>Débruitage (couleur)</translation>
    </message>
    <message>
        <source>Entrauschen (Flächen glätten)</source>
        <translation>Débruitage (lisser les surfaces)</translation>
    </message>
    <message>
        <source>Entrauschen (Banding)</source>
        <translation>Débruitage (bandes)</translation>
    </message>
    <message>
        <source>Entrauschen (soften)</source>
        <translation>Débruitage (adoucir)</translation>
    </message>
    <message>
        <source>Konturen</source>
        <translation>Contours</translation>
    </message>
    <message>
        <source>Schärfen HD Gradient</source>
        <translation>Netteté HD gradient</translation>
    </message>
    <message>
        <source>Schärfen Chrominance (HD)</source>
        <translation>Netteté chrominance (HD)</translation>
    </message>
    <message>
        <source>Schärfen Luminance (UHD)</source>
        <translation>Netteté luminance (UHD)</translation>
    </message>
    <message>
        <source>Entrauschen (Varianz)</source>
        <translation>Débruitage (variance)</translation>
    </message>
    <message>
        <source>Entrauschen Chrominance (HD)</source>
        <translation>Débruitage chrominance (HD)</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD)</source>
        <translation>Débruitage luminance (HD)</translation>
    </message>
    <message>
        <source>Entrauschen Luminance (HD iter)</source>
        <translation>Débruitage luminance (HD itératif)</translation>
    </message>
    <message>
        <source>200</source>
        <translation>200</translation>
    </message>
    <message>
        <source>Artefakte reduzieren</source>
        <translation>Réduire les artefacts</translation>
    </message>
    <message>
        <source>Korrektur</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Streuung</source>
        <translation>Dispersion</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Tramage</translation>
    </message>
    <message>
        <source>Bewegungsunschärfe reduzieren</source>
        <translation>Réduire le flou de bougé</translation>
    </message>
    <message>
        <source>Erosion</source>
        <translation>Érosion</translation>
    </message>
    <message>
        <source>Dilatation</source>
        <translation>Dilatation</translation>
    </message>
    <message>
        <source>Doppler</source>
        <translation>Doppler</translation>
    </message>
    <message>
        <source>Horizont ausrichten</source>
        <translation>Redresser l’horizon</translation>
    </message>
    <message>
        <source>Bogenminuten</source>
        <translation>Minutes d’arc</translation>
    </message>
    <message>
        <source>Motiv verkleinern</source>
        <translation>Réduire le sujet</translation>
    </message>
    <message>
        <source>Magnet</source>
        <translation>Aimant</translation>
    </message>
    <message>
        <source>Chromatische Verschiebung</source>
        <translation>Décalage chromatique</translation>
    </message>
    <message>
        <source>Beugung</source>
        <translation>Diffraction</translation>
    </message>
    <message>
        <source>Glasscheibe</source>
        <translation>Vitre</translation>
    </message>
    <message>
        <source>Verwirbeln</source>
        <translation>Tourbillon</translation>
    </message>
    <message>
        <source>Weißkorrektur</source>
        <translation>Correction du blanc</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Helligkeitsverlauf</source>
        <translation>Dégradé de luminosité</translation>
    </message>
    <message>
        <source>Weichheit</source>
        <translation>Douceur</translation>
    </message>
    <message>
        <source>Weiche Details</source>
        <translation>Détails doux</translation>
    </message>
    <message>
        <source>Weiche Kontur</source>
        <translation>Contour doux</translation>
    </message>
    <message>
        <source>Randlicht-Verteilung</source>
        <translation>Répartition de la lumière des bords</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Oben</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Unten</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Histogramm Abgleich</source>
        <translation>Égalisation de l’histogramme</translation>
    </message>
    <message>
        <source>Lichttuner</source>
        <translation>Réglage de la lumière</translation>
    </message>
    <message>
        <source>Lichtschärfe</source>
        <translation>Netteté de la lumière</translation>
    </message>
    <message>
        <source>Percentile justieren</source>
        <translation>Ajuster les percentiles</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Ombres</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Tons moyens</translation>
    </message>
    <message>
        <source>Tonwerte justieren</source>
        <translation>Ajuster les tons</translation>
    </message>
    <message>
        <source>tiefe Schatten</source>
        <translation>ombres profondes</translation>
    </message>
    <message>
        <source>helle Schatten</source>
        <translation>ombres claires</translation>
    </message>
    <message>
        <source>dunkle Mitteltöne</source>
        <translation>tons moyens sombres</translation>
    </message>
    <message>
        <source>helle Mitteltöne</source>
        <translation>tons moyens clairs</translation>
    </message>
    <message>
        <source>dunkle Lichter</source>
        <translation>hautes lumières sombres</translation>
    </message>
    <message>
        <source>helle Lichter</source>
        <translation>hautes lumières claires</translation>
    </message>
    <message>
        <source>Local Contour</source>
        <translation>Contour local</translation>
    </message>
    <message>
        <source>Struktur (Tonung)</source>
        <translation>Structure (virage)</translation>
    </message>
    <message>
        <source>Struktur (Licht)</source>
        <translation>Structure (lumière)</translation>
    </message>
    <message>
        <source>Struktur (Glow)</source>
        <translation>Structure (lueur)</translation>
    </message>
    <message>
        <source>Struktur (Spot)</source>
        <translation>Structure (spot)</translation>
    </message>
    <message>
        <source>Struktur (Feuerwerk)</source>
        <translation>Structure (feu d’artifice)</translation>
    </message>
    <message>
        <source>Struktur (Doppelbelichtung)</source>
        <translation>Structure (double exposition)</translation>
    </message>
    <message>
        <source>Struktur (Projektion)</source>
        <translation>Structure (projection)</translation>
    </message>
    <message>
        <source>Perspektive</source>
        <translation>Perspective</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>an</source>
        <translation>activé</translation>
    </message>
    <message>
        <source>Struktur (Vignette)</source>
        <translation>Structure (vignette)</translation>
    </message>
    <message>
        <source>Schwarz-Weiß</source>
        <translation>Noir et blanc</translation>
    </message>
    <message>
        <source>Zentrum belichten</source>
        <translation>Exposer le centre</translation>
    </message>
    <message>
        <source>Mitte</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Ränder</source>
        <translation>Bords</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Similigravure</translation>
    </message>
    <message>
        <source>Chrominanz ausgleichen</source>
        <translation>Équilibrer la chrominance</translation>
    </message>
    <message>
        <source>Farbkanal Gradation</source>
        <translation>Gradation des canaux de couleur</translation>
    </message>
    <message>
        <source>gewogene Farbkanäle</source>
        <translation>canaux de couleur pondérés</translation>
    </message>
    <message>
        <source>Farbkanäle mischen</source>
        <translation>Mélanger les canaux de couleur</translation>
    </message>
    <message>
        <source>Rot-Grün</source>
        <translation>Rouge-vert</translation>
    </message>
    <message>
        <source>Rot-Blau</source>
        <translation>Rouge-bleu</translation>
    </message>
    <message>
        <source>Grün-Blau</source>
        <translation>Vert-bleu</translation>
    </message>
    <message>
        <source>Farbfilter</source>
        <translation>Filtre de couleur</translation>
    </message>
    <message>
        <source>Motive (Halloween)</source>
        <translation>Motifs (Halloween)</translation>
    </message>
    <message>
        <source>Flaggen</source>
        <translation>Drapeaux</translation>
    </message>
    <message>
        <source>Motive (Fußball)</source>
        <translation>Motifs (football)</translation>
    </message>
    <message>
        <source>Farbkanal Gamma</source>
        <translation>Gamma des canaux de couleur</translation>
    </message>
    <message>
        <source>Gamma Rotanteil</source>
        <translation>Gamma du rouge</translation>
    </message>
    <message>
        <source>Gamma Grünanteil</source>
        <translation>Gamma du vert</translation>
    </message>
    <message>
        <source>Gamma Blauanteil</source>
        <translation>Gamma du bleu</translation>
    </message>
    <message>
        <source>Farbton hinzumischen</source>
        <translation>Mélanger une teinte</translation>
    </message>
    <message>
        <source>Farbtöne belichten</source>
        <translation>Exposer les teintes</translation>
    </message>
    <message>
        <source>C64 Farben</source>
        <translation>Couleurs C64</translation>
    </message>
    <message>
        <source>Farbverlauf</source>
        <translation>Dégradé de couleur</translation>
    </message>
    <message>
        <source>Tageszeit</source>
        <translation>Moment de la journée</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>24</source>
        <translation>24</translation>
    </message>
    <message>
        <source>Rote Augen</source>
        <translation>Yeux rouges</translation>
    </message>
    <message>
        <source>manueller RGB-Punkt</source>
        <translation>point RVB manuel</translation>
    </message>
    <message>
        <source>Dunkelrot</source>
        <translation>Rouge foncé</translation>
    </message>
    <message>
        <source>Hellrot</source>
        <translation>Rouge clair</translation>
    </message>
    <message>
        <source>Dunkelgrün</source>
        <translation>Vert foncé</translation>
    </message>
    <message>
        <source>Hellgrün</source>
        <translation>Vert clair</translation>
    </message>
    <message>
        <source>Dunkelblau</source>
        <translation>Bleu foncé</translation>
    </message>
    <message>
        <source>Hellblau</source>
        <translation>Bleu clair</translation>
    </message>
    <message>
        <source>Neon Leuchten</source>
        <translation>Lueur néon</translation>
    </message>
    <message>
        <source>Abdunkeln</source>
        <translation>Assombrir</translation>
    </message>
    <message>
        <source>Gauss-Weichzeichnung</source>
        <translation>Flou gaussien</translation>
    </message>
    <message>
        <source>Farbkanal Weichzeichnung</source>
        <translation>Flou des canaux de couleur</translation>
    </message>
    <message>
        <source>Kreis-Weichzeichnung</source>
        <translation>Flou radial</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>Präzision</source>
        <translation>Précision</translation>
    </message>
    <message>
        <source>Licht-Bokeh</source>
        <translation>Bokeh lumineux</translation>
    </message>
    <message>
        <source>Warp</source>
        <translation>Déformation</translation>
    </message>
    <message>
        <source>gerichtete Weichzeichnung</source>
        <translation>flou directionnel</translation>
    </message>
    <message>
        <source>Intensives Leuchten</source>
        <translation>Lueur intense</translation>
    </message>
    <message>
        <source>Polygonize</source>
        <translation>Polygoniser</translation>
    </message>
    <message>
        <source>Relief</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Ecken</source>
        <translation>Coins</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>Umranden</source>
        <translation>Contourner</translation>
    </message>
    <message>
        <source>Auflösen</source>
        <translation>Dissoudre</translation>
    </message>
    <message>
        <source>Belichtungsfehler</source>
        <translation>Défaut d’exposition</translation>
    </message>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>360°</source>
        <translation>360°</translation>
    </message>
    <message>
        <source>Lichtrahmen</source>
        <translation>Cadre lumineux</translation>
    </message>
    <message>
        <source>Foto Themen-Mosaik</source>
        <translation>Mosaïque photo à thème</translation>
    </message>
    <message>
        <source>Tonung</source>
        <translation>Virage</translation>
    </message>
    <message>
        <source>Foto Mosaik</source>
        <translation>Mosaïque photo</translation>
    </message>
    <message>
        <source>Ausschnitte</source>
        <translation>Extraits</translation>
    </message>
    <message>
        <source>Kreidezeichnung</source>
        <translation>Dessin à la craie</translation>
    </message>
    <message>
        <source>Blenden</source>
        <translation>Fondu</translation>
    </message>
    <message>
        <source>Pinselstriche</source>
        <translation>Coups de pinceau</translation>
    </message>
    <message>
        <source>Schichten</source>
        <translation>Couches</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Schraffur</source>
        <translation>Hachures</translation>
    </message>
    <message>
        <source>Buntstiftzeichnung</source>
        <translation>Dessin aux crayons de couleur</translation>
    </message>
    <message>
        <source>Lichtzeichnung</source>
        <translation>Dessin lumineux</translation>
    </message>
    <message>
        <source>Gemälde</source>
        <translation>Peinture</translation>
    </message>
    <message>
        <source>künstlerischer Kantenverstärker</source>
        <translation>renforcement artistique des contours</translation>
    </message>
    <message>
        <source>Folie</source>
        <translation>Film plastique</translation>
    </message>
    <message>
        <source>Struktur (Filmrahmen)</source>
        <translation>Structure (cadre de film)</translation>
    </message>
    <message>
        <source>Würfel</source>
        <translation>Cubes</translation>
    </message>
    <message>
        <source>Rand</source>
        <translation>Bord</translation>
    </message>
    <message>
        <source>Pinselzeichnung</source>
        <translation>Dessin au pinceau</translation>
    </message>
    <message>
        <source>Pinsel</source>
        <translation>Pinceau</translation>
    </message>
    <message>
        <source>Barock Gemälde</source>
        <translation>Peinture baroque</translation>
    </message>
    <message>
        <source>Pop-Art</source>
        <translation>Pop art</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Farbabstand</source>
        <translation>Distance des couleurs</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>Psychedelic</source>
        <translation>Psychédélique</translation>
    </message>
    <message>
        <source>3D-Depthmap</source>
        <translation>Carte de profondeur 3D</translation>
    </message>
    <message>
        <source>3D-Licht</source>
        <translation>Lumière 3D</translation>
    </message>
    <message>
        <source>Tiefe</source>
        <translation>Profondeur</translation>
    </message>
    <message>
        <source>tief</source>
        <translation>profond</translation>
    </message>
    <message>
        <source>Specularity</source>
        <translation>Spécularité</translation>
    </message>
    <message>
        <source>matt</source>
        <translation>mat</translation>
    </message>
    <message>
        <source>glänzend</source>
        <translation>brillant</translation>
    </message>
    <message>
        <source>Lichtfarbe</source>
        <translation>Couleur de la lumière</translation>
    </message>
    <message>
        <source>3D-Raytrace</source>
        <translation>Lancer de rayons 3D</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Précision</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>Shadowdepth</source>
        <translation>Profondeur de l’ombre</translation>
    </message>
    <message>
        <source>3D-Anaglyph</source>
        <translation>Anaglyphe 3D</translation>
    </message>
    <message>
        <source>Fokuspunkt</source>
        <translation>Point de mise au point</translation>
    </message>
    <message>
        <source>nah</source>
        <translation>proche</translation>
    </message>
    <message>
        <source>fern</source>
        <translation>lointain</translation>
    </message>
    <message>
        <source>Halbton</source>
        <translation>Demi-teinte</translation>
    </message>
    <message>
        <source>Graustufen</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>3D-Brennweite/Drehung</source>
        <translation>Focale/rotation 3D</translation>
    </message>
    <message>
        <source>Brennweite</source>
        <translation>Focale</translation>
    </message>
    <message>
        <source>tele</source>
        <translation>télé</translation>
    </message>
    <message>
        <source>Drehpunkt</source>
        <translation>Pivot</translation>
    </message>
    <message>
        <source>3D-DepthOfField</source>
        <translation>Profondeur de champ 3D</translation>
    </message>
    <message>
        <source>Schärfentiefe</source>
        <translation>Profondeur de champ</translation>
    </message>
    <message>
        <source>Unschärfe vorne</source>
        <translation>Flou avant</translation>
    </message>
    <message>
        <source>Unschärfe hinten</source>
        <translation>Flou arrière</translation>
    </message>
    <message>
        <source>Glanzlichter</source>
        <translation>Reflets</translation>
    </message>
    <message>
        <source>3D-Tiefennebel</source>
        <translation>Brouillard de profondeur 3D</translation>
    </message>
    <message>
        <source>dicht</source>
        <translation>dense</translation>
    </message>
    <message>
        <source>Nebelfarbe</source>
        <translation>Couleur du brouillard</translation>
    </message>
    <message>
        <source>3D-Struktur</source>
        <translation>Structure 3D</translation>
    </message>
    <message>
        <source>3D-Schneedecke</source>
        <translation>Couverture neigeuse 3D</translation>
    </message>
    <message>
        <source>Menge</source>
        <translation>Quantité</translation>
    </message>
    <message>
        <source>Neigung</source>
        <translation>Pente</translation>
    </message>
    <message>
        <source>steil</source>
        <translation>raide</translation>
    </message>
</context>
</TS>
