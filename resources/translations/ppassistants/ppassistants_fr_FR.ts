<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>-180°</source>
        <translation>-180°</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0 %</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>Beton/Wolken</source>
        <translation>Béton/nuages</translation>
    </message>
    <message>
        <source>Bildmittelwert</source>
        <translation>Moyenne de l'image</translation>
    </message>
    <message>
        <source>Blüten</source>
        <translation>Fleurs</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Detailschutz</source>
        <translation>Protection des détails</translation>
    </message>
    <message>
        <source>Dämmerung</source>
        <translation>Crépuscule</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <source>Farbtonungen</source>
        <translation>Virages de couleur</translation>
    </message>
    <message>
        <source>Filmtyp</source>
        <translation>Type de film</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>Grauwandlung</source>
        <translation>Conversion en gris</translation>
    </message>
    <message>
        <source>Herbstlaub</source>
        <translation>Feuillage d'automne</translation>
    </message>
    <message>
        <source>Himmel</source>
        <translation>Ciel</translation>
    </message>
    <message>
        <source>Himmel/Wolken</source>
        <translation>Ciel/nuages</translation>
    </message>
    <message>
        <source>Holz/Steine</source>
        <translation>Bois/pierre</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Hautes lumières</translation>
    </message>
    <message>
        <source>Lichtwirkung</source>
        <translation>Effet de lumière</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Tons moyens</translation>
    </message>
    <message>
        <source>Nacht</source>
        <translation>Nuit</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>Sable</translation>
    </message>
    <message>
        <source>Sand/Steine</source>
        <translation>Sable/pierres</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Ombres</translation>
    </message>
    <message>
        <source>Schnee/Wolken</source>
        <translation>Neige/nuages</translation>
    </message>
    <message>
        <source>Struktur-Assistent</source>
        <translation>Assistant de structure</translation>
    </message>
    <message>
        <source>Supersampling</source>
        <translation>Suréchantillonnage</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Tageslicht</source>
        <translation>Lumière du jour</translation>
    </message>
    <message>
        <source>Tooltip ColorTones Reset</source>
        <translation>Supprimer le virage de couleur</translation>
    </message>
    <message>
        <source>Tooltip Colortones 1</source>
        <translation>Virage 1 : rouge chaud avec ombres cyan</translation>
    </message>
    <message>
        <source>Tooltip Colortones 2</source>
        <translation>Virage 2 : bleu avec orange</translation>
    </message>
    <message>
        <source>Tooltip Colortones 3</source>
        <translation>Virage 3 : vert avec magenta</translation>
    </message>
    <message>
        <source>Tooltip Colortones 4</source>
        <translation>Virage 4 : cyan avec rouge</translation>
    </message>
    <message>
        <source>Tooltip Colortones 5</source>
        <translation>Virage 5 : turquoise avec rose</translation>
    </message>
    <message>
        <source>Tooltip Colortones 6</source>
        <translation>Virage 6 : violet avec vert-jaune</translation>
    </message>
    <message>
        <source>Tooltip Colortones 7</source>
        <translation>Virage 7 : jaune avec bleu</translation>
    </message>
    <message>
        <source>Tooltip Colortones 8</source>
        <translation>Virage 8 : rouge doux avec cyan</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter Reset</source>
        <translation>Revenir à une conversion en gris neutre sans filtre coloré</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter blau</source>
        <translation>Filtre bleu : éclaircit le ciel, accentue la brume</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter cyan</source>
        <translation>Filtre cyan : éclaircit l'eau et le ciel</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter gelb</source>
        <translation>Filtre jaune : un ciel légèrement assombri, comme le voit l'œil</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter grun</source>
        <translation>Filtre vert : éclaircit le feuillage, assombrit les rouges</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter orange</source>
        <translation>Filtre orange : ciel plus sombre, peau plus lisse</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter rot</source>
        <translation>Filtre rouge : assombrit fortement le ciel bleu, éclaircit les rouges</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter violett</source>
        <translation>Filtre violet : éclaircit le bleu et le rouge, assombrit le vert</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter weiss</source>
        <translation>Sans filtre coloré : toutes les couleurs comptent de la même façon</translation>
    </message>
    <message>
        <source>Tooltip FilmType Browser Button</source>
        <translation>Comparer tous les types de film côte à côte et en choisir un</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp</source>
        <translation>Le film argentique dont l'image prend le rendu</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PostButton</source>
        <translation>Appliquer le type de film après les opérateurs de post-traitement</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PreButton</source>
        <translation>Appliquer le type de film avant les opérateurs de post-traitement</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp ResetButton</source>
        <translation>Aucun type de film</translation>
    </message>
    <message>
        <source>Tooltip SCA ComboBox</source>
        <translation>Comment les couleurs sont pondérées en luminosité : par les réglages, par la moyenne de l'image ou par pixel</translation>
    </message>
    <message>
        <source>Wasser/Himmel</source>
        <translation>Eau/ciel</translation>
    </message>
    <message>
        <source>Wolken/Gischt</source>
        <translation>Nuages/écume</translation>
    </message>
    <message>
        <source>Wolken/Nebel</source>
        <translation>Nuages/brouillard</translation>
    </message>
    <message>
        <source>andere</source>
        <translation>autre</translation>
    </message>
    <message>
        <source>blauer Himmel</source>
        <translation>ciel bleu</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>geringe Schärfe</source>
        <translation>netteté faible</translation>
    </message>
    <message>
        <source>gringe Farbe</source>
        <translation>couleur faible</translation>
    </message>
    <message>
        <source>grünes Laub</source>
        <translation>feuillage vert</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>élevé</translation>
    </message>
    <message>
        <source>hohe Schärfe</source>
        <translation>netteté élevée</translation>
    </message>
    <message>
        <source>inaktiv</source>
        <translation>inactif</translation>
    </message>
    <message>
        <source>intelligenter Farbraum (SCA)</source>
        <translation>Espace colorimétrique intelligent (SCA)</translation>
    </message>
    <message>
        <source>kräftige Farbe</source>
        <translation>couleur vive</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>vide</translation>
    </message>
    <message>
        <source>mittlere Schärfe</source>
        <translation>netteté moyenne</translation>
    </message>
    <message>
        <source>normale Farbe</source>
        <translation>couleur normale</translation>
    </message>
    <message>
        <source>organisch</source>
        <translation>organique</translation>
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
        <source>tooltip ColorTones Angle Slider</source>
        <translation>Teinte du virage ; la teinte complémentaire est à l'opposé</translation>
    </message>
    <message>
        <source>tooltip ColorTones Deckkraft Slider</source>
        <translation>Intensité avec laquelle le virage recouvre l'image</translation>
    </message>
    <message>
        <source>tooltip ColorTones Saturation Slider</source>
        <translation>Saturation des deux couleurs du virage</translation>
    </message>
    <message>
        <source>tooltip Farbtonungen Groupbox</source>
        <translation>Virer l'image dans une couleur principale et sa couleur complémentaire</translation>
    </message>
    <message>
        <source>tooltip Filmtype Graining Slider</source>
        <translation>Quantité de grain du film</translation>
    </message>
    <message>
        <source>tooltip Filmtype Intensity Slider</source>
        <translation>Intensité de l'effet du type de film</translation>
    </message>
    <message>
        <source>tooltip Greyscale Farbton Slider</source>
        <translation>Teinte du filtre coloré</translation>
    </message>
    <message>
        <source>tooltip Greyscale Intensity Slider</source>
        <translation>Force du filtre coloré</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Dämmerung</source>
        <translation>Mappage des tons deux fois : la lumière du crépuscule</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Nacht</source>
        <translation>Mappage des tons trois fois : la lumière de la nuit</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Tageslicht</source>
        <translation>Mappage des tons une fois : la lumière du jour</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung im Tonemapping</source>
        <translation>Nombre d'applications du mappage des tons de chaque préréglage</translation>
    </message>
    <message>
        <source>tooltip SCA anzeigen an/aus</source>
        <translation>Afficher l'image de luminance de l'adaptation de l'espace colorimétrique</translation>
    </message>
    <message>
        <source>tooltip Struktur Glättung Slider</source>
        <translation>Douceur de la transition entre les classes de structure détectées</translation>
    </message>
    <message>
        <source>tooltip Struktur Slider</source>
        <translation>Intensité du post-traitement sur cette classe de structure</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Altstadt</source>
        <translation>Vieille ville : ciel, bois et pierre, béton et nuages</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Blumen</source>
        <translation>Fleurs : ciel, fleurs et verdure</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Farbe</source>
        <translation>Diviser l'image selon l'intensité des couleurs</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Full</source>
        <translation>Mettre toutes les valeurs de structure à 100 %</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Helligkeit</source>
        <translation>Diviser l'image selon la luminosité</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Landschaft</source>
        <translation>Paysage : verdure, ciel bleu, nuages et brouillard</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schneeberge</source>
        <translation>Montagnes enneigées : neige et nuages, ciel bleu, verdure</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schärfe</source>
        <translation>Diviser l'image selon la netteté</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Strand</source>
        <translation>Plage : sable, eau et ciel, nuages et écume</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wald</source>
        <translation>Forêt : feuillage vert, feuillage d'automne, ciel</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wüste</source>
        <translation>Désert : sable et pierres, verdure, ciel</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Zero</source>
        <translation>Mettre toutes les valeurs de structure à 0 %</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ keiner</source>
        <translation>Aucun type de structure</translation>
    </message>
    <message>
        <source>tooltip Struktur anzeigen</source>
        <translation>Afficher la structure détectée (l'optimiseur est suspendu)</translation>
    </message>
    <message>
        <source>tooltip Struktur-Assistent</source>
        <translation>Traiter différemment les parties d'une scène selon leur structure</translation>
    </message>
    <message>
        <source>tooltip TM Detailschutz Slider</source>
        <translation>Retenir le mappage des tons sur les bords marqués</translation>
    </message>
    <message>
        <source>tooltip intelligenter Farbraum (SCA) Groupbox</source>
        <translation>Adaptation intelligente de l'espace colorimétrique : comment la couleur devient luminosité</translation>
    </message>
</context>
</TS>
