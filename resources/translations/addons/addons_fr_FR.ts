<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Addon importieren</source>
        <translation>Importer un module complémentaire</translation>
    </message>
    <message>
        <source>Addon entfernen</source>
        <translation>Supprimer un module complémentaire</translation>
    </message>
    <message>
        <source>Addon Information</source>
        <translation>Informations sur les modules complémentaires</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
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
        <source>Dieses Addon ist nicht kompatibel zu</source>
        <translation>Ce module complémentaire n’est pas compatible avec</translation>
    </message>
    <message>
        <source>Dieses Addon benötigt mindestens die Programmversion</source>
        <translation>Ce module complémentaire nécessite au moins la version du programme</translation>
    </message>
    <message>
        <source>Ihre Programmversion ist</source>
        <translation>Votre version du programme est</translation>
    </message>
    <message>
        <source>Addon importiert</source>
        <translation>Module complémentaire importé</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich importiert.</source>
        <translation>Le module complémentaire a été importé avec succès.</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich:</source>
        <translation>REDÉMARRAGE nécessaire :</translation>
    </message>
    <message>
        <source>Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut.</source>
        <translation>Pour utiliser le module complémentaire, veuillez fermer le programme et le redémarrer.</translation>
    </message>
    <message>
        <source>Es konnten keine importierten Addons gefunden werden.</source>
        <translation>Aucun module complémentaire importé n’a été trouvé.</translation>
    </message>
    <message>
        <source>Wollen Sie das Addon wirklich entfernen?</source>
        <translation>Voulez-vous vraiment supprimer le module complémentaire ?</translation>
    </message>
    <message>
        <source>Addon entfernt</source>
        <translation>Module complémentaire supprimé</translation>
    </message>
    <message>
        <source>Das Addon wurde erfolgtreich entfernt.</source>
        <translation>Le module complémentaire a été supprimé avec succès.</translation>
    </message>
    <message>
        <source>Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam.</source>
        <translation>Cette modification prendra effet au prochain démarrage de l’application principale.</translation>
    </message>
    <message>
        <source>Dieses Addon enthält ungültige Datei- oder Ordnernamen und wurde nicht importiert.</source>
        <translation>Ce module complémentaire contient des noms de fichiers ou de dossiers non valides et n’a pas été importé.</translation>
    </message>
    <message>
        <source>Addon</source>
        <translation>Module complémentaire</translation>
    </message>
    <message>
        <source>aktiv</source>
        <translation>actif</translation>
    </message>
    <message>
        <source>deaktiviert</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>erfordert</source>
        <translation>nécessite</translation>
    </message>
    <message>
        <source>veränderte Dateien wurden festgestellt.</source>
        <translation>des fichiers modifiés ont été détectés.</translation>
    </message>
    <message>
        <source>NEUSTART erforderlich</source>
        <translation>REDÉMARRAGE nécessaire</translation>
    </message>
    <message>
        <source>Aktivierung</source>
        <translation>activation</translation>
    </message>
    <message>
        <source>Deaktivierung</source>
        <translation>désactivation</translation>
    </message>
    <message>
        <source>Dieses Addon wurde nicht importiert: Es würde diese vorhandenen Dateien anderer Addons oder eigene Dateien ersetzen:</source>
        <translation>Ce module complémentaire n’a pas été importé : il remplacerait ces fichiers existants d’autres modules complémentaires ou vos propres fichiers :</translation>
    </message>
    <message>
        <source>keinem Addon zugeordnet</source>
        <translation>aucun module complémentaire</translation>
    </message>
    <message>
        <source>und %1 weitere</source>
        <translation>et %1 de plus</translation>
    </message>
</context>
</TS>
