<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Finalisieren</source>
        <translation>Finaliser</translation>
    </message>
    <message>
        <source>Experte</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>tooltip Finalisieren Button</source>
        <translation>Afficher les assistants de finition de l'image</translation>
    </message>
    <message>
        <source>tooltip Expertenmodus Button</source>
        <translation>Modifier soi-même la chaîne d'opérateurs et ses paramètres</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Mode expert</translation>
    </message>
    <message>
        <source>Lupe</source>
        <translation>Loupe</translation>
    </message>
    <message>
        <source>Tonemapping</source>
        <translation>Mappage des tons</translation>
    </message>
    <message>
        <source>Post-Processing Filter</source>
        <translation>Filtres de post-traitement</translation>
    </message>
    <message>
        <source>tooltip Tonemapping groupBox</source>
        <translation>Opérateurs de mappage des tons : un double-clic ajoute un opérateur à la liste</translation>
    </message>
    <message>
        <source>tooltip Post-Processing Filter groupBox</source>
        <translation>Opérateurs de post-traitement : un double-clic ajoute un opérateur à la liste ; le menu contextuel filtre par catégorie</translation>
    </message>
    <message>
        <source>alle aktivieren</source>
        <translation>tout afficher</translation>
    </message>
    <message>
        <source>alle deaktivieren</source>
        <translation>tout masquer</translation>
    </message>
    <message>
        <source>Kantenfilter</source>
        <translation>Filtres de contours</translation>
    </message>
    <message>
        <source>Geometriefilter</source>
        <translation>Filtres géométriques</translation>
    </message>
    <message>
        <source>Belichtungsfilter</source>
        <translation>Filtres d'exposition</translation>
    </message>
    <message>
        <source>Farbfilter</source>
        <translation>Filtres de couleur</translation>
    </message>
    <message>
        <source>Glättungsfilter</source>
        <translation>Filtres de lissage</translation>
    </message>
    <message>
        <source>künstlerische Filter</source>
        <translation>Filtres artistiques</translation>
    </message>
    <message>
        <source>Panoramafilter</source>
        <translation>Filtres panoramiques</translation>
    </message>
    <message>
        <source>Tooltip PP Effekt Suchfilter</source>
        <translation>Rechercher les opérateurs par nom</translation>
    </message>
    <message>
        <source>gewählte Filter</source>
        <translation>Filtres choisis</translation>
    </message>
    <message>
        <source>tooltip gewählte Filter groupBox</source>
        <translation>Les opérateurs du préréglage dans leur ordre ; la case active ou désactive un opérateur, le glisser-déposer change l'ordre</translation>
    </message>
    <message>
        <source>alle gewählten Filter aktivieren</source>
        <translation>activer tous les filtres choisis</translation>
    </message>
    <message>
        <source>alle bis zum selektierten Filter einschalten</source>
        <translation>activer tous les filtres jusqu'au filtre sélectionné</translation>
    </message>
    <message>
        <source>nur selektierten Filter einschalten</source>
        <translation>activer uniquement le filtre sélectionné</translation>
    </message>
    <message>
        <source>alle gewählten Filter deaktivieren</source>
        <translation>désactiver tous les filtres choisis</translation>
    </message>
    <message>
        <source>360 Grad Panorama mode</source>
        <translation>Mode panorama 360°</translation>
    </message>
    <message>
        <source>tooltip 360 Grad Panorama mode</source>
        <translation>Les opérateurs traitent les bords gauche et droit de l'image comme reliés</translation>
    </message>
    <message>
        <source>Tooltip Radiusanzeige ein/aus</source>
        <translation>Affichage du rayon activé/désactivé</translation>
    </message>
    <message>
        <source>Operator entfernen</source>
        <translation>Supprimer l'opérateur</translation>
    </message>
    <message>
        <source>Soll der Operator &quot;%1&quot; aus der Liste entfernt werden?</source>
        <translation>Supprimer l'opérateur « %1 » de la liste ?</translation>
    </message>
    <message>
        <source>Alle Operatoren entfernen</source>
        <translation>Supprimer tous les opérateurs</translation>
    </message>
    <message>
        <source>Sollen alle Operatoren aus der Liste entfernt werden?</source>
        <translation>Supprimer tous les opérateurs de la liste ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Titel Echtzeit-Wiedergabe</source>
        <translation>Lecture en temps réel</translation>
    </message>
    <message>
        <source>Message Echtzeit-Wiedergabe nur im Preview Mode</source>
        <translation>La lecture en temps réel ne fonctionne qu'en mode aperçu. Activer le mode aperçu et lancer la lecture ?</translation>
    </message>
    <message>
        <source>Geometrien einfügen</source>
        <translation>Coller les géométries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?</source>
        <translation>Coller toutes les géométries du presse-papiers ?</translation>
    </message>
    <message>
        <source>Alle Geometrien löschen</source>
        <translation>Supprimer toutes les géométries</translation>
    </message>
    <message>
        <source>Sollen alle Geometrien für diesen Effekt entfernt werden?</source>
        <translation>Supprimer toutes les géométries de cet effet ?</translation>
    </message>
    <message>
        <source>HDRPostProcessingDockWidget</source>
        <translation>&lt;b&gt;Mode expert&lt;/b&gt;&lt;br&gt;« Finaliser » propose les assistants de finition, « Expert » la chaîne d'opérateurs : double-cliquez sur un opérateur des catalogues pour l'ajouter, sur un filtre choisi pour le supprimer.&lt;br&gt;</translation>
    </message>
    <message>
        <source>HDRPostProcessingDockWidget RealtimeAnimMode</source>
        <translation>Le bouton à côté d'un curseur le parcourt en temps réel ; Échap l'arrête.&lt;br&gt;</translation>
    </message>
    <message>
        <source>HDRPostProcessingDockWidget PanoramaMode</source>
        <translation>Le mode panorama 360° relie les bords gauche et droit de l'image.</translation>
    </message>
</context>
<context>
    <name>HDRTonemappingListWidget</name>
    <message>
        <source>hinzufügen</source>
        <translation>ajouter</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessListWidget</name>
    <message>
        <source>hinzufügen</source>
        <translation>ajouter</translation>
    </message>
    <message>
        <source>m_pFilterAllAct</source>
        <translation>afficher toutes les catégories</translation>
    </message>
    <message>
        <source>m_pFilterEnhanceAct</source>
        <translation>Filtres de contours</translation>
    </message>
    <message>
        <source>m_pFilterGeometryAct</source>
        <translation>Filtres géométriques</translation>
    </message>
    <message>
        <source>m_pFilterExposureAct</source>
        <translation>Filtres d'exposition</translation>
    </message>
    <message>
        <source>m_pFilterColorizeAct</source>
        <translation>Filtres de couleur</translation>
    </message>
    <message>
        <source>m_pFilterSmoothAct</source>
        <translation>Filtres de lissage</translation>
    </message>
    <message>
        <source>m_pFilterArtisticAct</source>
        <translation>Filtres artistiques</translation>
    </message>
    <message>
        <source>m_pFilterPanoramaAct</source>
        <translation>filtres compatibles panorama uniquement</translation>
    </message>
    <message>
        <source>m_pFilterNoneAct</source>
        <translation>masquer toutes les catégories</translation>
    </message>
</context>
<context>
    <name>HDRChosenListWidget</name>
    <message>
        <source>aktivieren</source>
        <translation>activer</translation>
    </message>
    <message>
        <source>deaktivieren</source>
        <translation>désactiver</translation>
    </message>
    <message>
        <source>m_pFilterAllActivateAct</source>
        <translation>activer tous les filtres</translation>
    </message>
    <message>
        <source>m_pFilterAllToggleAct</source>
        <translation>activer tous jusqu'ici</translation>
    </message>
    <message>
        <source>m_pFilterAllSingleAct</source>
        <translation>activer uniquement ce filtre</translation>
    </message>
    <message>
        <source>m_pFilterAllDeactivateAct</source>
        <translation>désactiver tous les filtres</translation>
    </message>
    <message>
        <source>kopieren</source>
        <translation>dupliquer</translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation>réinitialiser</translation>
    </message>
    <message>
        <source>zum Listenanfang</source>
        <translation>en haut de la liste</translation>
    </message>
    <message>
        <source>zum Listenende</source>
        <translation>en bas de la liste</translation>
    </message>
    <message>
        <source>entfernen</source>
        <translation>supprimer</translation>
    </message>
    <message>
        <source>alle entfernen</source>
        <translation>tout supprimer</translation>
    </message>
</context>
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>tooltip RV_calcPixelTMfattal</source>
        <translation>Mappage tonal Fattal : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMmeanlog</source>
        <translation>Mappage tonal moyenne : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMmeanexp</source>
        <translation>Mappage tonal exposant moyen : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMsigmoid</source>
        <translation>Mappage tonal sigmoïde : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMmeandiff</source>
        <translation>Mappage tonal surréaliste : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTMintense</source>
        <translation>Mappage tonal intense : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelEnhance</source>
        <translation>Renforcement des contours : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorEnhance</source>
        <translation>Renforcement des contours teinté : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSharpen</source>
        <translation>Netteté : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDLumSharpen</source>
        <translation>Netteté luminance (HD) : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDeNoiseAverage</source>
        <translation>Réduction du bruit : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDeNoiseMedian</source>
        <translation>Réduction du bruit (médiane) : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSkySmooth</source>
        <translation>Réduction du bruit du ciel : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDeNoiseMinMax</source>
        <translation>Réduction du bruit (min-max) : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDeNoiseIterative</source>
        <translation>Réduction du bruit (itérative) : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelRotate</source>
        <translation>Rotation : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelPerspective</source>
        <translation>Corriger la perspective : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelLensCorrection</source>
        <translation>Correction d’objectif : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelAirbag</source>
        <translation>Airbag : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelDynamicLuminance</source>
        <translation>Luminosité dynamique : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelautomaticbwpoint</source>
        <translation>Point noir/blanc automatique : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelWeighedBW</source>
        <translation>Point noir/blanc pondéré : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelBasicTools</source>
        <translation>Luminosité contraste gamma : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelLightShadow</source>
        <translation>Ajuster hautes lumières/ombres : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelmanualbwpoint</source>
        <translation>Point noir/blanc manuel : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelVignette</source>
        <translation>Vignettage : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelGradationLagrange</source>
        <translation>Courbe de gradation : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelGreyscale</source>
        <translation>Conversion en niveaux de gris : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelAddGrain</source>
        <translation>Ajouter du grain : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelBleachBypass</source>
        <translation>Sans blanchiment : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelVeilingGlare</source>
        <translation>Voile lumineux : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelLocalContrast</source>
        <translation>Contraste local : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSoftContrast</source>
        <translation>Contraste doux : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelOriginalBlend</source>
        <translation>Mélanger l’original : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelLocalWhitebalance</source>
        <translation>Balance des blancs locale automatique : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelChromaticAberration</source>
        <translation>Corriger les aberrations chromatiques : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorIntensity</source>
        <translation>Éclat des couleurs : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorTemperature</source>
        <translation>Température de couleur : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorTint</source>
        <translation>Encre grise : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHSL</source>
        <translation>Teinte saturation exposition : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHueShift</source>
        <translation>Ajuster les teintes : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorLightShadow</source>
        <translation>Colorer hautes lumières/ombres : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelNegative</source>
        <translation>Négatif : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelWhitebalance</source>
        <translation>Balance des blancs manuelle : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorBalance</source>
        <translation>Balance des couleurs : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelAddReflector</source>
        <translation>Réflecteur photo : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSepia</source>
        <translation>Virage sépia : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorPalette</source>
        <translation>Palette de couleurs : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorContrast</source>
        <translation>Contraste des couleurs : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelPolfilter</source>
        <translation>Filtre polarisant : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelImageBloom</source>
        <translation>Lueur de l’image : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelImageSmooth</source>
        <translation>Flou préservant les contours : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorSmooth</source>
        <translation>Flou de teinte : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFocus</source>
        <translation>Mise au point : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelWaxPaint</source>
        <translation>Image de cire : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSoftRelief</source>
        <translation>Relief doux : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelColorSolarize</source>
        <translation>Solarisation : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelComicPaint</source>
        <translation>Style bande dessinée : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelPencilPaint</source>
        <translation>Dessin au crayon : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelTiltShift</source>
        <translation>Tilt shift : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelPosterize</source>
        <translation>Postérisation : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelUnderWater</source>
        <translation>Sous l’eau : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelWaveDistort</source>
        <translation>Distorsion en vagues : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelBorder</source>
        <translation>Cadre : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelSinCity</source>
        <translation>Sin City : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelInvSinCity</source>
        <translation>Sin City inversé : double-cliquez ou « ajouter » pour placer l'opérateur dans les filtres choisis.</translation>
    </message>
</context>
</TS>
