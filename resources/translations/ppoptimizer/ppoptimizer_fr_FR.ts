<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Optimierungs-Assistent</source>
        <translation>Assistant d'optimisation</translation>
    </message>
    <message>
        <source>tooltip Optimierungs-Assistent</source>
        <translation>Améliore automatiquement chaque résultat sur cinq canaux : bruit, tonalité, clarté, dynamique des couleurs et netteté. Les curseurs décalent la valeur par rapport à l'optimum calculé ; l'assistant apprend des décalages en vigueur à chaque enregistrement.</translation>
    </message>
    <message>
        <source>Tooltip OptimizerVarianten Browser Button</source>
        <translation>Affiche tous les types d'optimisation côte à côte pour choisir</translation>
    </message>
    <message>
        <source>Tooltip OptimizeType Combobox</source>
        <translation>Type d'optimisation</translation>
    </message>
    <message>
        <source>Optimierungstyp: natürlich</source>
        <translation>Type d'optimisation : naturel</translation>
    </message>
    <message>
        <source>Optimierungstyp: brillant</source>
        <translation>Type d'optimisation : brillant</translation>
    </message>
    <message>
        <source>Optimierungstyp: fein</source>
        <translation>Type d'optimisation : fin</translation>
    </message>
    <message>
        <source>Optimierungstyp: weich</source>
        <translation>Type d'optimisation : doux</translation>
    </message>
    <message>
        <source>Optimierungstyp: intensiv</source>
        <translation>Type d'optimisation : intense</translation>
    </message>
    <message>
        <source>Optimierungstyp: gedeckte Farben</source>
        <translation>Type d'optimisation : couleurs sourdes</translation>
    </message>
    <message>
        <source>Optimierungstyp: High Key</source>
        <translation>Type d'optimisation : high key</translation>
    </message>
    <message>
        <source>Optimierungstyp: Low Key</source>
        <translation>Type d'optimisation : low key</translation>
    </message>
    <message>
        <source>Tooltip Optimizer Reset</source>
        <translation>Efface toutes les tendances apprises ; les curseurs reviennent à l'optimum</translation>
    </message>
    <message>
        <source>Alle aktivieren</source>
        <translation>Tout activer</translation>
    </message>
    <message>
        <source>tooltip Optimize Alle aktivieren</source>
        <translation>Active les cinq canaux, chacun avec sa tendance apprise</translation>
    </message>
    <message>
        <source>Alle abschalten</source>
        <translation>Tout désactiver</translation>
    </message>
    <message>
        <source>tooltip Optimize Alles abschalten</source>
        <translation>Désactive les cinq canaux</translation>
    </message>
    <message>
        <source>optimale Entrauschung</source>
        <translation>réduction du bruit optimale</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Optimal</source>
        <translation>Réduit le bruit autant que le bruit mesuré de l'image l'exige</translation>
    </message>
    <message>
        <source>schwächer</source>
        <translation>plus faible</translation>
    </message>
    <message>
        <source>stärker</source>
        <translation>plus fort</translation>
    </message>
    <message>
        <source>tooltip Entrauschen Slider</source>
        <translation>Moins ou plus de réduction du bruit que l'optimum</translation>
    </message>
    <message>
        <source>optimaler Tonwert</source>
        <translation>tonalité optimale</translation>
    </message>
    <message>
        <source>tooltip Gamma Optimal</source>
        <translation>Règle les points noir et blanc et éclaircit ou assombrit l'image selon la mesure</translation>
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
        <source>tooltip Gamma Slider</source>
        <translation>Plus sombre ou plus clair que l'optimum</translation>
    </message>
    <message>
        <source>optimale Klarheit</source>
        <translation>clarté optimale</translation>
    </message>
    <message>
        <source>tooltip Klarheit Optimal</source>
        <translation>Augmente le contraste local autant que l'image le demande</translation>
    </message>
    <message>
        <source>tooltip Klarheit Slider</source>
        <translation>Moins ou plus de clarté que l'optimum</translation>
    </message>
    <message>
        <source>optimale Dynamik</source>
        <translation>dynamique des couleurs optimale</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Optimal</source>
        <translation>Renforce les couleurs pâles autant que l'image le demande</translation>
    </message>
    <message>
        <source>tooltip Farbdynamik Slider</source>
        <translation>Moins ou plus de dynamique des couleurs que l'optimum</translation>
    </message>
    <message>
        <source>optimale Schärfe</source>
        <translation>netteté optimale</translation>
    </message>
    <message>
        <source>tooltip Schärfen Optimal</source>
        <translation>Accentue la netteté autant que le flou mesuré de l'image l'exige</translation>
    </message>
    <message>
        <source>tooltip Schärfen Slider</source>
        <translation>Moins ou plus de netteté que l'optimum</translation>
    </message>
    <message>
        <source>Alle Trends löschen?</source>
        <translation>Effacer toutes les tendances ?</translation>
    </message>
    <message>
        <source>Sollen alle Trends gelöscht werden?</source>
        <translation>Faut-il effacer toutes les tendances ?</translation>
    </message>
    <message>
        <source>Informations-Assistent</source>
        <translation>Assistant d'information</translation>
    </message>
    <message>
        <source>tooltip Informations-Assistent</source>
        <translation>Indique quelles fonctions spéciales de la finalisation agissent sur le résultat</translation>
    </message>
    <message>
        <source>Farbfilter aktiv</source>
        <translation>Filtre de couleur actif</translation>
    </message>
    <message>
        <source>Fotofilm aktiv</source>
        <translation>Film photo actif</translation>
    </message>
    <message>
        <source>Optimierungs-Assistent aktiv</source>
        <translation>Assistant d'optimisation actif</translation>
    </message>
    <message>
        <source>X Color aktiv</source>
        <translation>X Color actif</translation>
    </message>
    <message>
        <source>Farbtonung aktiv</source>
        <translation>Virage couleur actif</translation>
    </message>
    <message>
        <source>keine Sonderfunktionen aktiv</source>
        <translation>aucune fonction spéciale active</translation>
    </message>
    <message>
        <source>tooltip InfoArea ColorFilter Button</source>
        <translation>Passer à la finalisation</translation>
    </message>
    <message>
        <source>tooltip InfoArea ColorFilter Clear Button</source>
        <translation>Actualiser l'affichage</translation>
    </message>
    <message>
        <source>tooltip InfoArea FilmType Button</source>
        <translation>Passer à la finalisation, où le film photo est choisi</translation>
    </message>
    <message>
        <source>tooltip InfoArea FilmType Clear Button</source>
        <translation>Actualiser l'affichage</translation>
    </message>
    <message>
        <source>tooltip InfoArea Optimizer Button</source>
        <translation>Passer à la finalisation, où l'assistant d'optimisation est réglé</translation>
    </message>
    <message>
        <source>tooltip InfoArea Optimizer Clear Button</source>
        <translation>Désactive l'assistant d'optimisation</translation>
    </message>
    <message>
        <source>tooltip InfoArea HSLBlend Button</source>
        <translation>Passer à la finalisation</translation>
    </message>
    <message>
        <source>tooltip InfoArea HSLBlend Clear Button</source>
        <translation>Actualiser l'affichage</translation>
    </message>
    <message>
        <source>tooltip InfoArea ColorTone Button</source>
        <translation>Passer à la finalisation</translation>
    </message>
    <message>
        <source>tooltip InfoArea ColorTone Clear Button</source>
        <translation>Actualiser l'affichage</translation>
    </message>
    <message>
        <source>Export -&gt; Lightroom</source>
        <translation>Exporter -&gt; Lightroom</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop</source>
        <translation>Exporter -&gt; Photoshop</translation>
    </message>
    <message>
        <source>Export -&gt; Photoshop Elements</source>
        <translation>Exporter -&gt; Photoshop Elements</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to LR</source>
        <translation>Termine le travail et renvoie le résultat à Lightroom</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop</source>
        <translation>Termine le travail et renvoie le résultat à Photoshop</translation>
    </message>
    <message>
        <source>tooltip Abschließen and Export to Photoshop Elements</source>
        <translation>Termine le travail et renvoie le résultat à Photoshop Elements</translation>
    </message>
</context>
</TS>
