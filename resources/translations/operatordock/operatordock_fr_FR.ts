<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDROperatorDockWidget</name>
    <message>
        <source>HDROperatorDockWidget</source>
        <translation>&lt;b&gt;Algorithmes HDR&lt;/b&gt;&lt;p&gt;Choisissez l'opérateur qui fusionne les expositions en une image HDR et réglez ses paramètres. Un double clic sur un opérateur rétablit ses paramètres.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Depthmap Glättung</source>
        <translation>Lissage de la carte de profondeur</translation>
    </message>
    <message>
        <source>Diskrete Fusion (standard)</source>
        <translation>Fusion discrète (standard)</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Suppression des fantômes</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>HDR Methode</source>
        <translation>Méthode HDR</translation>
    </message>
    <message>
        <source>HDR Presets</source>
        <translation>Préréglages HDR</translation>
    </message>
    <message>
        <source>HDR-Dynamik</source>
        <translation>Dynamique HDR</translation>
    </message>
    <message>
        <source>Hochkontrast</source>
        <translation>Contraste élevé</translation>
    </message>
    <message>
        <source>Integrale Fusion (Ultra HDR)</source>
        <translation>Fusion intégrale (ultra HDR)</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensité</translation>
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
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Komprimiert</source>
        <translation>Compressé</translation>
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
        <source>Metrik: Tageslicht</source>
        <translation>Métrique : lumière du jour</translation>
    </message>
    <message>
        <source>Metrik: Landschaft</source>
        <translation>Métrique : paysage</translation>
    </message>
    <message>
        <source>Metrik: blaue Stunde</source>
        <translation>Métrique : heure bleue</translation>
    </message>
    <message>
        <source>Metrik: Architektur</source>
        <translation>Métrique : architecture</translation>
    </message>
    <message>
        <source>Metrik: Innenraum</source>
        <translation>Métrique : intérieur</translation>
    </message>
    <message>
        <source>Metrik: Nachtaufnahme</source>
        <translation>Métrique : prise de nuit</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Schwarz-Weißpunkt Methode</source>
        <translation>Méthode du point noir et blanc</translation>
    </message>
    <message>
        <source>Schärfe</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>Szenario</source>
        <translation>Scénario</translation>
    </message>
    <message>
        <source>Tiefenkarte</source>
        <translation>Carte de profondeur</translation>
    </message>
    <message>
        <source>Tiefenkarte invertieren</source>
        <translation>Inverser la carte de profondeur</translation>
    </message>
    <message>
        <source>Tiefenkarte speichern</source>
        <translation>Enregistrer la carte de profondeur</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur aktivieren?</source>
        <translation>Activer la suppression automatique des fantômes ?</translation>
    </message>
    <message>
        <source>automatische Geisterbildkorrektur deaktivieren?</source>
        <translation>Désactiver la suppression automatique des fantômes ?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die automatische Geisterbildkorrektur aktiviert werden?</source>
        <translation>Voulez-vous vraiment effacer les pondérations actuelles et activer la suppression automatique des fantômes ?</translation>
    </message>
    <message>
        <source>Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur deaktiviert werden?</source>
        <translation>Voulez-vous vraiment effacer les pondérations actuelles et désactiver la suppression des fantômes ?</translation>
    </message>
    <message>
        <source>gewogener Schwarz-Weißpunkt</source>
        <translation>point noir et blanc pondéré</translation>
    </message>
    <message>
        <source>individuell</source>
        <translation>personnalisé</translation>
    </message>
    <message>
        <source>scharf</source>
        <translation>net</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>doux</translation>
    </message>
    <message>
        <source>sehr weich</source>
        <translation>très doux</translation>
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
        <source>use local MTB</source>
        <translation>utiliser le MTB local</translation>
    </message>
    <message>
        <source>panorama checkbox</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>HDR Dynamik Slider Tooltip</source>
        <translation>Compression de l'image HDR : à gauche contrastée, à droite plus compressée.</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Type de sujet que recherche la suppression locale des fantômes.</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Supprime les fantômes des objets en mouvement lors de la fusion.</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Intensité de la suppression des fantômes.</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Netteté des bords des zones corrigées.</translation>
    </message>
    <message>
        <source>Tooltip Depthmap Smooth Slider</source>
        <translation>Lisse la carte de profondeur.</translation>
    </message>
    <message>
        <source>Tooltip HDR BW Checkbox</source>
        <translation>Fixe le point noir et le point blanc de l'image HDR pondérés selon le contenu.</translation>
    </message>
    <message>
        <source>Tooltip HDR BW Groupbox</source>
        <translation>Comment les points noir et blanc de l'image HDR sont déterminés.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Hochkontrast Button</source>
        <translation>Choisit une compression contrastée selon la luminosité de l'image.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Komprimiert Button</source>
        <translation>Choisit une forte compression selon la luminosité de l'image.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Optimal Button</source>
        <translation>Choisit la compression adaptée à la luminosité de l'image.</translation>
    </message>
    <message>
        <source>tooltip 32-Bit HDR</source>
        <translation>HDR 32 bits</translation>
    </message>
    <message>
        <source>tooltip 64-Bit ultra HDR</source>
        <translation>Ultra HDR 64 bits</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik Label Tooltip</source>
        <translation>La courbe de compression de l'image HDR.</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik anzeige</source>
        <translation>La plage dynamique de l'image fusionnée.</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Combobox</source>
        <translation>Comment les expositions sont fusionnées.</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Groupbox</source>
        <translation>Méthode de fusion HDR.</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Metric Combobox</source>
        <translation>Le type de scène pour lequel la fusion intégrale est réglée.</translation>
    </message>
    <message>
        <source>tooltip HDRPreset Groupbox</source>
        <translation>Combinaisons prêtes d'opérateur et de paramètres.</translation>
    </message>
    <message>
        <source>tooltip HDRSmoothing Groupbox</source>
        <translation>Niveaux de lissage de l'opérateur choisi.</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte invertieren checkbox</source>
        <translation>Inverse la carte de profondeur.</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte speichern button</source>
        <translation>Enregistre la carte de profondeur comme image.</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Traite la série comme un panorama.</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Recherche les fantômes avec des bitmaps de seuil locaux.</translation>
    </message>
    <message>
        <source>HDR Preset custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>HDR Preset Durchschintt</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>HDR Preset Entropie scharf</source>
        <translation>Entropie net</translation>
    </message>
    <message>
        <source>HDR Preset Entropie normal</source>
        <translation>Entropie normal</translation>
    </message>
    <message>
        <source>HDR Preset Entropie weich</source>
        <translation>Entropie doux</translation>
    </message>
    <message>
        <source>HDR Preset Entropie sehr weich</source>
        <translation>Entropie très doux</translation>
    </message>
    <message>
        <source>HDR Preset LumDist scharf</source>
        <translation>Distance de luminance net</translation>
    </message>
    <message>
        <source>HDR Preset LumDist normal</source>
        <translation>Distance de luminance normal</translation>
    </message>
    <message>
        <source>HDR Preset LumDist weich</source>
        <translation>Distance de luminance doux</translation>
    </message>
    <message>
        <source>HDR Preset LumDist sehr weich</source>
        <translation>Distance de luminance très doux</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix scharf</source>
        <translation>Mélange de couleurs net</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix normal</source>
        <translation>Mélange de couleurs normal</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix weich</source>
        <translation>Mélange de couleurs doux</translation>
    </message>
    <message>
        <source>HDR Preset Farbmix sehr weich</source>
        <translation>Mélange de couleurs très doux</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr scharf</source>
        <translation>Entropie de luminance net</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr normal</source>
        <translation>Entropie de luminance normal</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr weich</source>
        <translation>Entropie de luminance doux</translation>
    </message>
    <message>
        <source>HDR Preset LumEntr sehr weich</source>
        <translation>Entropie de luminance très doux</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB scharf</source>
        <translation>Luminance RVB net</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB normal</source>
        <translation>Luminance RVB normal</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB weich</source>
        <translation>Luminance RVB doux</translation>
    </message>
    <message>
        <source>HDR Preset LumRGB sehr weich</source>
        <translation>Luminance RVB très doux</translation>
    </message>
    <message>
        <source>HDR Preset linLum scharf</source>
        <translation>Luminance linéaire net</translation>
    </message>
    <message>
        <source>HDR Preset linLum normal</source>
        <translation>Luminance linéaire normal</translation>
    </message>
    <message>
        <source>HDR Preset linLum weich</source>
        <translation>Luminance linéaire doux</translation>
    </message>
    <message>
        <source>HDR Preset linLum sehr weich</source>
        <translation>Luminance linéaire très doux</translation>
    </message>
    <message>
        <source>HDR Preset Detail scharf</source>
        <translation>Netteté de luminance net</translation>
    </message>
    <message>
        <source>HDR Preset Detail normal</source>
        <translation>Netteté de luminance normal</translation>
    </message>
    <message>
        <source>HDR Preset Detail weich</source>
        <translation>Netteté de luminance doux</translation>
    </message>
    <message>
        <source>HDR Preset Detail sehr weich</source>
        <translation>Netteté de luminance très doux</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail scharf</source>
        <translation>Netteté des couleurs net</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail normal</source>
        <translation>Netteté des couleurs normal</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail weich</source>
        <translation>Netteté des couleurs doux</translation>
    </message>
    <message>
        <source>HDR Preset rgbDetail sehr weich</source>
        <translation>Netteté des couleurs très doux</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist scharf</source>
        <translation>Scan de diapositive net</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist normal</source>
        <translation>Scan de diapositive normal</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist weich</source>
        <translation>Scan de diapositive doux</translation>
    </message>
    <message>
        <source>HDR Preset RGBabsDist sehr weich</source>
        <translation>Scan de diapositive très doux</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie scharf</source>
        <translation>Scan de diapositive intensif net</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie normal</source>
        <translation>Scan de diapositive intensif normal</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie weich</source>
        <translation>Scan de diapositive intensif doux</translation>
    </message>
    <message>
        <source>HDR Preset MaxEntropie sehr weich</source>
        <translation>Scan de diapositive intensif très doux</translation>
    </message>
</context>
<context>
    <name>HDRContextMenuListWidget</name>
    <message>
        <source>zurücksetzen</source>
        <translation>rétablir</translation>
    </message>
</context>
<context>
    <name>HDROperators.xml</name>
    <message>
        <source>Durchschnitt</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Entropie</source>
        <translation>Entropie</translation>
    </message>
    <message>
        <source>Luminanz Distanz</source>
        <translation>Distance de luminance</translation>
    </message>
    <message>
        <source>Farbmix</source>
        <translation>Mélange de couleurs</translation>
    </message>
    <message>
        <source>Luminanz Entropie</source>
        <translation>Entropie de luminance</translation>
    </message>
    <message>
        <source>Luminanz RGB</source>
        <translation>Luminance RVB</translation>
    </message>
    <message>
        <source>lineare Luminanz</source>
        <translation>Luminance linéaire</translation>
    </message>
    <message>
        <source>Luminanz-Schärfe</source>
        <translation>Netteté de luminance</translation>
    </message>
    <message>
        <source>Farb-Schärfe</source>
        <translation>Netteté des couleurs</translation>
    </message>
    <message>
        <source>Dia-Scan</source>
        <translation>Scan de diapositive</translation>
    </message>
    <message>
        <source>Dia-Scan Intensiv</source>
        <translation>Scan de diapositive intensif</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Rayon</translation>
    </message>
    <message>
        <source>Halo-Anpassung</source>
        <translation>Ajustement du halo</translation>
    </message>
    <message>
        <source>Entrauschung</source>
        <translation>Réduction du bruit</translation>
    </message>
    <message>
        <source>Nacht-Tag</source>
        <translation>Nuit-jour</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>bas</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>haut</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>faible</translation>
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
        <source>Nacht</source>
        <translation>Nuit</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>dur</translation>
    </message>
    <message>
        <source>tooltip Radius</source>
        <translation>Rayon de la pondération.</translation>
    </message>
    <message>
        <source>tooltip Halo Anpassung</source>
        <translation>Réduit les halos sur les bords durs.</translation>
    </message>
    <message>
        <source>tooltip Entrauschung</source>
        <translation>Réduit le bruit des expositions sombres.</translation>
    </message>
    <message>
        <source>tooltip Nacht-Tag</source>
        <translation>Déplace la pondération vers les expositions sombres (nuit) ou claires (jour).</translation>
    </message>
    <message>
        <source>tooltip Glättung</source>
        <translation>Lisse les transitions entre les expositions.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRaverage</source>
        <translation>Fait la moyenne de toutes les expositions.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRentropy</source>
        <translation>Pondère chaque exposition selon son contenu d'information.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRdistance</source>
        <translation>Pondère selon l'écart de la luminosité au milieu.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRrgrbgb</source>
        <translation>Pondère les canaux de couleur par paires.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRlumentropy</source>
        <translation>Pondère selon le contenu d'information de la luminance.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRlumrgb</source>
        <translation>Pondère selon la luminance et la couleur.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRlinear</source>
        <translation>Pondère linéairement selon la luminance.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRdetail</source>
        <translation>Privilégie les détails de luminance les plus nets.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRrgbdetail</source>
        <translation>Privilégie les détails de couleur les plus nets.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRrgbabsdist</source>
        <translation>Pour les diapositives numérisées.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRmaxentropy</source>
        <translation>Pour les diapositives numérisées, plus fort.</translation>
    </message>
</context>
</TS>
