<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CCropWindow</name>
    <message>
        <source>Crop Window Title</source>
        <translation>Recadrage et légende</translation>
    </message>
    <message>
        <source>Crop Window Exposure Series Title</source>
        <translation>Recadrer la série d'expositions</translation>
    </message>
    <message>
        <source>Texteingabe</source>
        <translation>Texte de la légende</translation>
    </message>
    <message>
        <source>tooltip Crop Window SubTitle</source>
        <translation>Texte de la légende ; un champ vide signifie aucune légende</translation>
    </message>
    <message>
        <source>tooltip Crop Window Background</source>
        <translation>Afficher la légende sur un cadre sombre semi-transparent</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Small</source>
        <translation>Petits caractères</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Normal</source>
        <translation>Caractères normaux</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Large</source>
        <translation>Grands caractères</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Bottom</source>
        <translation>Légende le long du bord inférieur</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Top</source>
        <translation>Légende le long du bord supérieur</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset</source>
        <translation>Réinitialiser la sélection et la légende</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>tooltip Crop Window Speichern</source>
        <translation>Enregistrer l'image avec ce recadrage et cette légende</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>tooltip Crop Window Abbrechen</source>
        <translation>Fermer la fenêtre sans rien appliquer</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Übernehmen</source>
        <translation>Recadrer toutes les images de la série d'expositions sur la partie choisie</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Abbrechen</source>
        <translation>Fermer la fenêtre sans modifier la série d'expositions</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Bilddaten werden zugeschnitten</source>
        <translation>Recadrage des images</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst</source>
        <translation>La partie choisie est plus petite que la taille minimale. Elle est agrandie.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Berechne Post Processing</source>
        <translation>Calcul du post-traitement</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Tonemapping</source>
        <translation>Mappage tonal</translation>
    </message>
</context>
</TS>
