<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CRawModuleSliderDescContainer</name>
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
        <source>Qualität</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>hoch </source>
        <translation>élevée </translation>
    </message>
    <message>
        <source>Entrauschen</source>
        <translation>Débruitage</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>fort</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>rau</source>
        <translation>rugueux</translation>
    </message>
    <message>
        <source>glatt</source>
        <translation>lisse</translation>
    </message>
    <message>
        <source>Hotpixel</source>
        <translation>Pixels chauds</translation>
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
        <source>Schärfen</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>Magenta/Grün</source>
        <translation>Magenta/Vert</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Cyan/Rot</source>
        <translation>Cyan/Rouge</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Gelb/Blau</source>
        <translation>Jaune/Bleu</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Brillianz</source>
        <translation>Brillance</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>brilliant</source>
        <translation>brillant</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Luminosité</translation>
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
        <source>Kontrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Ombres</translation>
    </message>
    <message>
        <source>dunkler</source>
        <translation>plus sombre</translation>
    </message>
    <message>
        <source>heller</source>
        <translation>plus clair</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Hautes lumières</translation>
    </message>
    <message>
        <source>Schwarzpunkt</source>
        <translation>Point noir</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>noir</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>gris</translation>
    </message>
    <message>
        <source>Weißpunkt</source>
        <translation>Point blanc</translation>
    </message>
    <message>
        <source>weiß</source>
        <translation>blanc</translation>
    </message>
    <message>
        <source>Klarheit</source>
        <translation>Clarté</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>net</translation>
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
        <source>Mitteltöne</source>
        <translation>Tons moyens</translation>
    </message>
    <message>
        <source>Mikrodetails</source>
        <translation>Microdétails</translation>
    </message>
    <message>
        <source>Aberrationsk.</source>
        <translation>Corr. aberration</translation>
    </message>
    <message>
        <source>Leuchtkraft</source>
        <translation>Vibrance</translation>
    </message>
    <message>
        <source>farblos</source>
        <translation>incolore</translation>
    </message>
    <message>
        <source>farbig</source>
        <translation>coloré</translation>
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
        <source>Violett</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Randlicht</source>
        <translation>Vignetage</translation>
    </message>
    <message>
        <source>Linsenkorrektur</source>
        <translation>Correction d&apos;objectif</translation>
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
        <source>Drehung</source>
        <translation>Rotation</translation>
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
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>vorn</source>
        <translation>avant</translation>
    </message>
    <message>
        <source>hinten</source>
        <translation>arrière</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Zoom</source>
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
        <source>Aspekt</source>
        <translation>Proportions</translation>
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
        <source>Verschiebung L-R</source>
        <translation>Décalage gauche-droite</translation>
    </message>
    <message>
        <source>rechts </source>
        <translation>droite </translation>
    </message>
    <message>
        <source>Verschiebung O-U</source>
        <translation>Décalage haut-bas</translation>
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
        <source>tooltip Raw Adjust Window Weißabgleich Temperatur</source>
        <translation>Température de couleur de la balance des blancs : plus froide à gauche, plus chaude à droite</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Qualität</source>
        <translation>Qualité du débruitage et de la netteté ; une qualité élevée calcule plus longtemps</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen</source>
        <translation>Force de la réduction du bruit de luminance</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Glätten</source>
        <translation>Lisse les structures fines dans les zones uniformes</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel</source>
        <translation>Supprime les pixels clairs défectueux isolés du capteur</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window EntrauschenSchärfen Schärfen</source>
        <translation>Renforce la netteté de la luminance de l&apos;image</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance MagentaGrün</source>
        <translation>Déplace les couleurs entre magenta et vert</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance CyanRot</source>
        <translation>Déplace les couleurs entre cyan et rouge</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbbalance GelbBlau</source>
        <translation>Déplace les couleurs entre jaune et bleu</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Brillianz</source>
        <translation>Étale les tons pour une image plus brillante</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Helligkeit</source>
        <translation>Assombrit ou éclaircit l&apos;image</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Kontrast</source>
        <translation>Diminue ou augmente le contraste</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schatten</source>
        <translation>Assombrit ou éclaircit les ombres</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Lichter</source>
        <translation>Assombrit ou éclaircit les hautes lumières</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Schwarzpunkt</source>
        <translation>Le ton qui devient noir</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Belichtung Weißpunkt</source>
        <translation>Le ton qui devient blanc</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit</source>
        <translation>Contraste des structures grossières</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Schatten</source>
        <translation>Part de la clarté dans les ombres</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Mitteltöne</source>
        <translation>Part de la clarté dans les tons moyens</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Klarheit Lichter</source>
        <translation>Part de la clarté dans les hautes lumières</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails</source>
        <translation>Contraste des structures fines</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Schatten</source>
        <translation>Part des microdétails dans les ombres</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne</source>
        <translation>Part des microdétails dans les tons moyens</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Detail Mikrodetails Lichter</source>
        <translation>Part des microdétails dans les hautes lumières</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Aberrationskorrektur</source>
        <translation>Supprime les franges colorées sur les bords (aberration chromatique)</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Leuchtkraft</source>
        <translation>Saturation des couleurs</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Schatten</source>
        <translation>Saturation des couleurs dans les ombres</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Farbe Lichter</source>
        <translation>Saturation des couleurs dans les hautes lumières</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Rot</source>
        <translation>Saturation des teintes rouges</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Orange</source>
        <translation>Saturation des teintes orange</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Gelb</source>
        <translation>Saturation des teintes jaunes</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Grün</source>
        <translation>Saturation des teintes vertes</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Himmelblau</source>
        <translation>Saturation des teintes bleu ciel</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Königsblau</source>
        <translation>Saturation des teintes bleu roi</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Violett</source>
        <translation>Saturation des teintes violettes</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Palette Magenta</source>
        <translation>Saturation des teintes magenta</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Randlicht</source>
        <translation>Assombrit ou éclaircit les bords de l&apos;image</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Linsenkorrektur</source>
        <translation>Corrige la distorsion en barillet ou en coussinet</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Drehung</source>
        <translation>Fait pivoter l&apos;image jusqu&apos;à dix degrés</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Vertikal</source>
        <translation>Corrige les lignes verticales convergentes</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Horizontal</source>
        <translation>Corrige la perspective horizontale</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Zoom</source>
        <translation>Agrandit ou réduit l&apos;image</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Aspekt</source>
        <translation>Rend l&apos;image plus étroite ou plus large</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung L-R</source>
        <translation>Décale l&apos;image vers la gauche ou la droite</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Verzeichnung Verschiebung O-U</source>
        <translation>Décale l&apos;image vers le haut ou le bas</translation>
    </message>
</context>
<context>
    <name>CRawModuleSpinBoxDescContainer</name>
    <message>
        <source>tooltip Raw Adjust Window Weißabgleich Farbe</source>
        <translation>La couleur qui doit devenir blanche dans l&apos;image (rouge, vert, bleu)</translation>
    </message>
</context>
</TS>
