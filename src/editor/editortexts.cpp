/*
 * Supplies the session editor with three things: the status-line description for each control
 * name, the keyboard shortcut bound to each toolbar button, and the tooltip text built from a
 * description and a shortcut. The first two are plain lists of pairs keyed by a control's object
 * name, and the caller matches those names to its own widgets. tooltip joins one entry from each
 * list.
 */
#include "editor/editortexts.h"

namespace editortexts
{

// The first of each pair is a control's object name. Only these names get a description.
QList<QPair<QString, QString>> statusTexts()
{
    return {
        {QStringLiteral("cmdNuovo"),
         QStringLiteral("Prepara la schermata per l'inserimento di una nuova scheda.")},
        {QStringLiteral("cmdSalva"), QStringLiteral("Salva la scheda corrente in archivio.")},
        {QStringLiteral("cmdTrova"), QStringLiteral("Trova una scheda in archivio.")},
        {QStringLiteral("cmdAnteprima"),
         QStringLiteral("Visualizza l'anteprima di stampa della scheda corrente.")},
        {QStringLiteral("cmdStampa"), QStringLiteral("Stampa la scheda corrente.")},
        {QStringLiteral("cmdPrimo"), QStringLiteral("Visualizza la prima scheda in archivio.")},
        {QStringLiteral("cmdIndietro"), QStringLiteral("Visualizza la scheda precedente in archivio.")},
        {QStringLiteral("cmdAvanti"), QStringLiteral("Visualizza la scheda successiva in archivio.")},
        {QStringLiteral("cmdUltimo"), QStringLiteral("Visualizza l'ultima scheda in archivio.")},
        {QStringLiteral("cmdExcel"),
         QStringLiteral("Esporta le schede in archivio in un file di Microsoft Excel.")},
        {QStringLiteral("cmdNonPagati"),
         QStringLiteral("Visualizza l'elenco dei candidati che hanno ottenuto l'idoneità.")},
        {QStringLiteral("cmdConcorso"),
         QStringLiteral(
             "Imposta le regole del concorso: prove, punteggio, commissari e graduatoria finale.")},
        {QStringLiteral("cmdGuida"),
         QStringLiteral("Visualizza la pagina della guida in linea sensibile al contesto.")},
        {QStringLiteral("cmdEsci"), QStringLiteral("Esci da questa schermata di lavoro.")},
        {QStringLiteral("btnEmail"), QStringLiteral("Verifica codice fiscale.")},
        {QStringLiteral("btnCalcolatrice"), QStringLiteral("Apri calcolatrice.")},
        {QStringLiteral("chkCompletato"),
         QStringLiteral("Spunta questa casella per annotare che il candidato è risultato idoneo.")},
    };
}

// Only nine of the toolbar buttons get a shortcut; the rest are reached by mouse or Tab.
QList<QPair<QString, QKeySequence>> shortcuts()
{
    // No plain navigation key: PgUp / PgDn belong to the memo, Home / End to the fields.
    return {
        {QStringLiteral("cmdNuovo"), QKeySequence(Qt::CTRL | Qt::Key_N)},
        {QStringLiteral("cmdSalva"), QKeySequence(Qt::CTRL | Qt::Key_S)},
        {QStringLiteral("cmdTrova"), QKeySequence(Qt::CTRL | Qt::Key_F)},
        {QStringLiteral("cmdStampa"), QKeySequence(Qt::CTRL | Qt::Key_P)},
        {QStringLiteral("cmdPrimo"), QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {QStringLiteral("cmdIndietro"), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        {QStringLiteral("cmdAvanti"), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        {QStringLiteral("cmdUltimo"), QKeySequence(Qt::CTRL | Qt::Key_End)},
        {QStringLiteral("cmdGuida"), QKeySequence(Qt::Key_F1)},
    };
}

QString tooltip(const QString &statusText, const QKeySequence &keys)
{
    // Example: "Salva la scheda corrente in archivio." with Ctrl+S gives "Salva la scheda corrente
    // in archivio. (Ctrl+S)". The shortcut part is written in the platform's native form.
    return statusText + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + u')';
}

} // namespace editortexts
