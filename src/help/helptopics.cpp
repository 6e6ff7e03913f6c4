/*
 * Holds the help texts and groups them into the topics the help window shows. The paragraphs are
 * one fixed list built on first use and addressed by a 1-based number. A Topic names a title, an
 * inclusive range of paragraph numbers and an optional extra paragraph. text() joins a topic's
 * paragraphs with blank lines, and find() looks a topic up by its exact title. The title functions
 * are the single source of each title string: topics() stores their results and callers pass the
 * same results to find(), so the two always match.
 */
#include "help/helptopics.h"

#include <QStringList>

namespace helptopics
{

namespace
{

// The list is a function-local static, built on the first call and kept until the program ends.
// Every caller therefore shares the same strings, and the references that paragraph() hands out
// stay valid.
const QStringList &allParagraphs()
{
    // A paragraph's number is its position in this list, counted from 1; the numbers in the
    // comments only mark those positions. Inserting or removing an entry shifts every later
    // number, so the ranges in topics() must be shifted to match. The five entries under the
    // comment "32-36" carry no individual marks and take positions 32 to 36 in order. Adjacent
    // literals inside one QStringLiteral are joined by the compiler, so a line break in the source
    // adds no space: each fragment has to end or begin with its own space.
    static const QStringList paragraphs = {
        // 1
        QStringLiteral(
            "Sintarel è un software facile e intuitivo studiato per la stampa delle graduatorie di esami o "
            "concorsi di ogni genere e per la registrazione delle prove sostenute dai candidati con i "
            "relativi punteggi conseguiti. L'app è utile alle scuole private o alle aziende che necessitano "
            "di valutare i candidati o concorrenti con giusto criterio, attribuendo un punteggio a ciascuno "
            "studente esaminato o aspirante al posto di lavoro. Il software può inoltre essere usato per "
            "determinare chi, in un ambiente lavorativo, ha diritto a una promozione o a una qualsiasi forma "
            "di ricompensa sulla base di un punteggio stabilito da una valutazione interna. Infine, il "
            "programma può essere idoneo a registrare i risultati delle competizioni agonistiche per "
            "determinare il vincitore di una gara o torneo."),
        // 2
        QStringLiteral(
            "Sintarel permette di gestire un numero illimitato di sessioni di esami. E' possibile "
            "visualizzare e stampare la graduatoria di ogni sessione ordinata alfabeticamente o in base al "
            "punteggio totale conseguito da ogni candidato, dal più alto al più basso."),
        // 3
        QStringLiteral(
            "Il pulsante Crea nuova sessione dà accesso ad una schermata che permette di creare un numero "
            "illimitato di archivi in cui memorizzare le sessioni degli esami. Per generare un nuovo "
            "archivio, bisogna indicare il nome della sessione per esteso nell'apposito campo di testo e "
            "confermare l'operazione servendosi del pulsante in calce. Quando si crea una nuovo archivio si "
            "genera un database nella cartella del programma caratterizzato dall'estensione VAI."),
        // 4
        QStringLiteral("Ogni archivio potrà contenere un numero illimitato di schede, una per ogni candidato "
                       "valutato nella sessione d'esame con le relative prove sostenute. Per individuare la "
                       "sessione creata senza possibilità di errore, è buona norma assegnarle un nome il più "
                       "possibile indicativo utilizzando parole chiave che suggeriscano, ad esempio, la "
                       "tipologia di esami e il periodo in cui hanno avuto luogo."),
        // 5
        QStringLiteral("Una volta indicato il nome della sessione nel campo di testo, l'utente dovrà "
                       "confermare l'operazione premendo il pulsante Applica e chiudi. A questo punto, si "
                       "tornerà nella finestra di partenza del programma dove si potrà fare clic sul "
                       "pulsante Apri sessione esistente per visualizzare un elenco di selezione contenente "
                       "tutte le sessioni di esame create. Fatto ciò, basterà fare clic sul nome della "
                       "sessione in elenco che si intende gestire e premere il pulsante Apri archivio."),
        // 6
        QStringLiteral(
            "L'icona del cestino consente di eliminare la sessione d'esame selezionata. Questa funzione va "
            "utilizzata con molta cautela dal momento che un archivio eliminato non può essere recuperato."),
        // 7
        QStringLiteral("Per compilare una nuova scheda, bisogna fare clic sul pulsante Nuovo, compilare i "
                       "campi di testo e premere Salva. Si tenga presente che i campi riguardanti il nome "
                       "del candidato, la data dell'esame e il punteggio totale attribuito allo stesso "
                       "candidato sono a compilazione obbligatoria."),
        // 8
        QStringLiteral(
            "La scheda di ogni candidato esaminato può essere visualizzata a schermo o stampata su carta. I "
            "dati da indicare in ciascuna scheda riguardano il nome del candidato, il suo codice fiscale, la "
            "sua provenienza, la data dell'esame, i dettagli dell'esame svolto (ad esempio, le domande fatte "
            "al candidato e i voti attribuiti dal presidente e dagli altri membri di commissione), il "
            "punteggio totalizzato dal candidato e ogni ulteriore annotazione."),
        // 9
        QStringLiteral(
            "Il pulsante Trova consente di effettuare una ricerca fra i candidati esaminati nella sessione e "
            "di richiamare la scheda di proprio interesse con un doppio clic. E' possibile effettuare "
            "ricerche in archivio anche utilizzando più filtri contemporaneamente. Ciò consente, ad esempio, "
            "di ottenere l'elenco di tutti i candidati con uguale provenienza, di quelli a cui è stata "
            "rivolta una certa domanda oppure di quelli nella cui scheda è stata inserita una specifica "
            "parola nel campo delle note."),
        // 10
        QStringLiteral("Per aggiornare il punteggio di un candidato, bisogna visualizzare la relativa scheda "
                       "nella schermata di lavoro usando le frecce di scorrimento dei record o la funzione "
                       "di ricerca, apportare le modifiche desiderate nei campi di testo e premere Salva."),
        // 11
        QStringLiteral("La casella Idoneo va spuntata per annotare che il candidato ha sostenuto l'esame "
                       "ottenendo l'idoneità o promozione. Il pulsante con l'icona del visto consente di "
                       "visualizzare e stampare l'elenco di tutti i candidati idonei."),
        // 12
        QStringLiteral("Appositi pulsanti consentono di visualizzare l'anteprima della scheda del candidato "
                       "aperta al momento o stamparla su carta."),
        // 13
        QStringLiteral(
            "E' inoltre possibile esportare le schede della sessione d'esame in un foglio di Microsoft Excel "
            "per poterlo condividere con chi non possiede lo stesso programma. L'esportazione riguarderà "
            "tutti i dati presenti in ciascuna scheda ad eccezione dei dettagli degli esami. Il foglio di "
            "Excel generato potrà essere aperto con qualsiasi software che gestisca i file XLS (ad esempio, "
            "con Open Office, Libre Office o Microsoft Office)."),
        // 14
        QStringLiteral(
            "Il pulsante Visualizza graduatorie presente nella finestra di avvio del programma permette di "
            "accedere ad un ambiente predisposto per la visualizzazione e la stampa della graduatoria "
            "relativa a ciascuna sessione d'esame. In tale ambiente bisogna selezionare dall'elenco il nome "
            "della sessione d'esame di interesse e premere il pulsante Graduatoria di merito per "
            "visualizzare la relativa graduatoria ordinata in base al punteggio conseguito da ciascun "
            "candidato. Nella graduatoria di merito i nomi dei candidati sono preceduti dal numero di "
            "posizione in graduatoria. Premendo il pulsante Graduatoria alfabetica, si ottiene, invece, la "
            "graduatoria ordinata alfabeticamente in base ai nomi dei candidati."),
        // 15
        QStringLiteral("In calce alla graduatoria è indicato il numero totale dei candidati esaminati."),
        // 16
        QStringLiteral("La stampa della graduatoria è fatta su fogli in formato A4 con orientamento "
                       "orizzontale. In cima alla prima pagina viene stampato il nome della sessione d'esame "
                       "seguito dall'elenco dei candidati partecipanti. Oltre al nome di ciascun candidato, "
                       "nella classifica sono indicati il suo codice fiscale, le note associate al medesimo "
                       "candidato e il punteggio totale da lui conseguito. In calce alla graduatoria compare "
                       "la data e l'ora in cui la stampa è stata eseguita."),
        // 17: the initial password between double quotes
        QStringLiteral("L'accesso al software è protetto da una password aggiornabile dall'utente che può "
                       "essere cambiata tutte le volte che si desidera. Per il primo accesso al programma, "
                       "bisogna utilizzare la parola chiave ") +
            QLatin1Char('"') + QStringLiteral("pomodorigialli") + QLatin1Char('"') +
            QStringLiteral(" (scritta senza le virgolette)."),
        // 18
        QStringLiteral("Sintarel può essere utilizzato anche su chiavetta USB. A tal fine, basta copiare la "
                       "cartella del programma su pen-drive e fare doppio clic sull'icona dell'applicazione "
                       "per eseguirla. La copia della cartella su dispositivo esterno è anche il metodo più "
                       "veloce per effettuare il backup di tutti gli archivi."),
        // 19
        QStringLiteral("Il software può essere utilizzato anche in una rete locale se si ha necessità di "
                       "condividere gli archivi fra più postazioni di lavoro."),
        // 20
        QStringLiteral(
            "Sintarel è quindi un pratico strumento che viene incontro a quelle scuole o aziende private in "
            "cerca di un'app veloce e funzionale per tenere traccia di tutte le sessioni d'esame tenute, al "
            "fine di redigere le relative graduatorie dei candidati. L'utente resterà piacevolmente sorpreso "
            "nel constatare come il software richieda tempi di apprendimento praticamente nulli."),
        // 21
        QStringLiteral(
            "Il pulsante Esporta archivio consente di esportare l'archivio dei candidati esaminati in un "
            "foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di "
            "gestire i file in formato XLS (ad esempio, con Open Office, Libre Office o Microsoft Office)."),
        // 22
        QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic "
                       "sull'icona di Excel. Questa operazione crea in tempo reale un file in formato XLS "
                       "contenente le schede in archivio, che potrà essere aperto immediatamente rispondendo "
                       "affermativamente al messaggio di domanda che appare."),
        // 23
        QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli "
                       "un nome qualsiasi."),
        // 24
        QStringLiteral(
            "I pulsanti Salva XLSX e Salva CSV salvano le righe della griglia in una cartella di "
            "lavoro XLSX o in un file CSV. Il pulsante Importa candidati dell'elenco delle sessioni "
            "aggiunge alla sessione selezionata, dopo un'anteprima, i candidati di un file CSV."),
        // 25: shown at the end of the rankings topic
        QStringLiteral(
            "Sotto l'elenco delle sessioni, tre caselle regolano le graduatorie. Con \"A parità di punteggio "
            "precede il candidato più giovane\" i candidati con lo stesso punteggio sono ordinati dal più "
            "giovane al più anziano, secondo la data di nascita ricavata dal codice fiscale; chi non ha un "
            "codice fiscale valido li segue e la finestra della graduatoria lo segnala. Con \"Stessa "
            "posizione a parità di punteggio (ex aequo)\" i candidati rimasti alla pari occupano la stessa "
            "posizione. Con \"Stampa per la pubblicazione: solo posizione, candidato e punteggio\" la stampa "
            "e il PDF riportano soltanto questi dati. Le scelte restano memorizzate nel file Sintarel.ini "
            "della cartella del programma. Il pulsante Salva PDF, accanto a Stampa graduatoria, salva la "
            "graduatoria in un file PDF nella cartella scelta."),
        // 26
        QStringLiteral(
            "Il pulsante Copie di sicurezza dell'elenco delle sessioni mostra le copie della sessione "
            "selezionata che il programma conserva nella cartella Backup, dalla più recente alla più "
            "vecchia, con la data e l'ora, il numero dei candidati, la dimensione e il motivo: automatica "
            "(fatta prima della prima modifica a ogni avvio del programma), prima dell'importazione o prima "
            "del ripristino. Sono conservate tutte le copie degli ultimi sette giorni fino a venti, poi "
            "l'ultima copia di ogni giorno per sessanta giorni e l'ultima di ogni mese per due anni; le "
            "copie fatte prima di un'importazione o di un ripristino non vengono mai eliminate."),
        // 27
        QStringLiteral(
            "Per tornare a una copia, selezionarla e premere Ripristina: dopo la conferma, la sessione "
            "attuale viene copiata a sua volta nella cartella Backup, con il motivo prima del ripristino, e "
            "poi sostituita dalla copia scelta. Il ripristino si può quindi annullare ripristinando la copia "
            "appena fatta. Il pulsante Esporta salva la copia selezionata in un'altra cartella, ad esempio "
            "su una chiavetta USB. Quando più postazioni lavorano sulla stessa cartella condivisa, il "
            "programma avvisa se una scheda è stata modificata da un altro utente dopo essere stata aperta "
            "e, all'apertura della sessione, se la cartella non permette di bloccare i file."),
        // Final ranking of a competition
        // 28
        QStringLiteral(
            "Il pulsante Graduatoria finale, attivo per le sessioni con le regole di un concorso, mostra i "
            "soli candidati idonei con posizione, punteggio totale, esito (Vincitore; Vincitore (riserva: "
            "categoria) per chi occupa un posto riservato; Idoneo; Parità da risolvere) e, per ogni parità "
            "decisa, il motivo: precede per titolo di preferenza, con il titolo, o precede per minore età. "
            "Sotto l'elenco compaiono gli avvisi per la commissione."),
        // 29
        QStringLiteral(
            "A parità di punteggio decidono prima i titoli di preferenza, nell'ordine dell'elenco del bando "
            "(art. 5, comma 4, del DPR 487/1994, come modificato dal DPR 82/2023); per un titolo numerico, "
            "come i figli a carico, prevale il numero maggiore. Solo a parità di titoli precede il più "
            "giovane (art. 3, comma 7, della legge 127/1997, come modificato dalla legge 191/1998), se le "
            "regole lo prevedono. I candidati pari in tutto hanno la stessa posizione (1, 2, 2, 4). L'elenco "
            "dei titoli fornito con il programma va controllato sul bando: vale quello del bando. Con le "
            "regole di un concorso anche la graduatoria di merito segue quest'ordine, e la casella A parità "
            "di punteggio precede il candidato più giovane non lo cambia."),
        // 30
        QStringLiteral(
            "I posti riservati (ad esempio ai volontari delle Forze armate, art. 1014 del D.Lgs. 66/2010, o "
            "alle categorie della legge 68/1999) seguono la regola scelta: se il riservatario vincitore per "
            "merito occupa un posto riservato, ogni categoria prende i suoi riservatari meglio classificati "
            "e gli altri posti vanno per posizione; se non lo occupa, i posti non riservati vanno per "
            "posizione e poi quelli riservati ai riservatari non ancora vincitori. I posti riservati non "
            "occupati tornano alla graduatoria di merito. Se una parità cade sull'ultimo posto il programma "
            "non sceglie: i candidati sono indicati con Parità da risolvere. Il limite sugli idonei (art. "
            "35, comma 5-ter, del D.Lgs. 165/2001) esclude gli idonei non vincitori oltre la percentuale dei "
            "posti."),
        // 31
        QStringLiteral("Pubblica salva due file con lo stesso nome: un PDF/A, adatto alla conservazione, e "
                       "un CSV di dati aperti (UTF-8, separatore punto e virgola, intestazione "
                       "Posizione;Candidato;Punteggio;Esito). Riportano soltanto posizione, nome, punteggio "
                       "ed esito, perché la pubblicazione deve limitarsi ai dati necessari. Includi gli "
                       "idonei non vincitori decide se pubblicare anche gli idonei o i soli vincitori."),
        // 32-36: the competition's rules
        QStringLiteral(
            "Il pulsante Concorso dell'editor apre la finestra Regole del concorso della sessione aperta. "
            "Nella scheda Prove si elencano le prove nell'ordine in cui si svolgono, ciascuna con il nome, "
            "il "
            "tipo (scritta, pratica, orale o titoli), il voto massimo e il voto minimo per superarla; le "
            "prove di titoli non hanno voto minimo. Chi resta sotto il voto minimo di una prova scritta o "
            "pratica non è ammesso alle prove successive. I pulsanti Aggiungi prova, Rimuovi prova, Prova su "
            "e Prova giù modificano l'elenco; una cella si modifica con un doppio clic, con F2 o scrivendo, "
            "e "
            "il tipo si sceglie da un elenco."),
        QStringLiteral(
            "Il punteggio totale è la media delle prove scritte più le altre prove, oppure la somma di tutte "
            "le prove. Con un solo commissario si inserisce il voto della commissione; con un numero di "
            "commissari da 2 a 9 si inserisce il voto di ciascuno e la prova vale la media, arrotondata a "
            "due "
            "decimali (il mezzo centesimo per eccesso). Salva conserva le regole accanto alla sessione e "
            "ricalcola il punteggio totale e l'idoneità di ogni candidato dai suoi voti; Ricalcola ripete il "
            "calcolo con le regole salvate. Entrambi mostrano l'avanzamento e si possono annullare lasciando "
            "la sessione com'era."),
        QStringLiteral(
            "Nella scheda Graduatoria finale si elencano i titoli di preferenza nell'ordine del bando: a "
            "parità di punteggio precede il candidato che possiede il primo titolo dell'elenco che l'altro "
            "non ha (per un titolo numerico, come il numero dei figli a carico, il numero maggiore). Le "
            "prime regole di una sessione partono dai titoli dell'articolo 5, comma 4, del D.P.R. 9 maggio "
            "1994, n. 487, nel testo sostituito dal D.P.R. 16 giugno 2023, n. 82, e il pulsante Titoli di "
            "legge riempie di nuovo l'elenco con essi: l'elenco va verificato sul bando, che prevale. A "
            "parità di titoli, con la casella Precede il candidato più "
            "giovane, precede il più giovane (articolo 3, comma 7, della legge 15 maggio 1997, n. 127, come "
            "modificato dalla legge 16 giugno 1998, n. 191). Il genere meno rappresentato si indica quando "
            "il "
            "bando lo considera tra i titoli."),
        QStringLiteral(
            "Posti è il numero dei posti messi a concorso. Le riserve di posti (ad esempio per i volontari "
            "delle Forze armate, articolo 1014 del D.Lgs. 15 marzo 2010, n. 66, o per le categorie protette "
            "della legge 12 marzo 1999, n. 68) hanno un nome e un numero di posti, nell'ordine del bando, "
            "che "
            "dice anche se il riservatario vincitore per merito occupa o no un posto riservato; i posti "
            "riservati che nessun riservatario idoneo occupa tornano alla graduatoria di merito. La casella "
            "Idonei non vincitori al massimo il ... dei posti limita il numero degli idonei non vincitori "
            "(articolo 35, comma 5-ter, del D.Lgs. 30 marzo 2001, n. 165); Includi gli idonei non vincitori "
            "li riporta nei file pubblicati della graduatoria finale."),
        QStringLiteral(
            "Esporta regole salva le regole in un file JSON (formato sintarel-regole-concorso, versione 1) "
            "che Importa regole carica nella finestra, ad esempio per un altro concorso dello stesso tipo; "
            "le "
            "regole importate si conservano premendo Salva. Un file danneggiato, di un'altra versione, con "
            "un "
            "voto minimo superiore al voto massimo o con due prove dello stesso nome viene rifiutato con un "
            "messaggio che ne spiega il motivo, e la finestra resta com'era. Importa voti e Voti della prova "
            "inseriscono i voti di molti candidati insieme. Esci chiede se salvare le modifiche non ancora "
            "salvate."),
    };
    // Returned by reference, so no caller copies the whole list.
    return paragraphs;
}

} // namespace

// Numbers run from 1 upward to match the paragraph marks, and the reference points into the static
// list, so it stays valid for as long as the program runs.
const QString &paragraph(int n)
{
    // Checked only in debug builds; a number outside 1 to kParagraphCount is a caller error.
    Q_ASSERT(n >= 1 && n <= kParagraphCount);
    // The 1-based number becomes a 0-based index: paragraph(1) is the first entry and
    // paragraph(36) the last.
    return allParagraphs().at(n - 1);
}

// find() compares titles exactly and case-sensitively, so callers get titles from these functions
// rather than retyping them. This title covers paragraphs 1 to 20.
QString startTitle()
{
    return QStringLiteral("Uno sguardo a Sintarel");
}

// This title covers paragraphs 3 to 13, which are also part of the start topic.
QString sessionTitle()
{
    return QStringLiteral("Gestione sessioni d'esame");
}

// This title covers paragraphs 14 to 16, with paragraph 25 appended after them.
QString rankingTitle()
{
    return QStringLiteral("Visualizzazione graduatorie");
}

// This title covers paragraphs 28 to 31.
QString finalRankingTitle()
{
    return QStringLiteral("Graduatoria finale di un concorso");
}

// This title covers paragraphs 26 and 27.
QString backupTitle()
{
    return QStringLiteral("Copie di sicurezza");
}

// This title covers paragraphs 32 to 36.
QString rulesTitle()
{
    return QStringLiteral("Regole del concorso");
}

// This title covers paragraphs 21 to 24.
QString exportTitle()
{
    return QStringLiteral("Esportazione archivio candidati esaminati in Microsoft Excel");
}

// Each entry is built once, from the title functions and the paragraph numbers. The ranges may
// overlap: the start topic's range 1 to 20 includes the whole session range 3 to 13. Only the
// rankings entry gives a third number, which is the paragraph appended after its range.
const QList<Topic> &topics()
{
    // Brace initialisation fills title, first, last and then added in that order, so the rankings
    // entry has first 14, last 16 and added 25. The other entries set only three members and leave
    // added as it is by default for Topic. A changed paragraph numbering must be carried over
    // here.
    static const QList<Topic> all = {
        {startTitle(), 1, 20},   {sessionTitle(), 3, 13}, {rankingTitle(), 14, 16, 25},
        {exportTitle(), 21, 24}, {backupTitle(), 26, 27}, {finalRankingTitle(), 28, 31},
        {rulesTitle(), 32, 36},
    };
    // The returned reference is used by find(), whose result points into this list, so those
    // pointers never dangle.
    return all;
}

// Builds a topic's whole text in reading order: the range first, then the added paragraph if there
// is one.
QString text(const Topic &topic)
{
    QStringList parts;
    // Both ends are included, so the backup topic (26, 27) gives two paragraphs. If first were
    // greater than last the loop would add nothing.
    for (int n = topic.first; n <= topic.last; ++n)
        parts.append(paragraph(n));
    // Only a positive number is treated as an added paragraph. For the rankings topic this appends
    // paragraph 25 after 14, 15 and 16, even though 25 lies outside that range.
    if (topic.added > 0)
        parts.append(paragraph(topic.added));
    // CRLF twice leaves one blank line between paragraphs in the plain-text view. The rankings
    // topic gives four paragraphs with three separators between them; a single paragraph gets no
    // separator at all.
    return parts.join(QStringLiteral("\r\n\r\n"));
}

// A linear scan over the seven topics, comparing whole titles exactly, including case. If two
// entries ever shared a title the first one would win; the titles in the list are all distinct.
const Topic *find(const QString &title)
{
    // The loop binds by reference, so the address it returns is that of the element inside the
    // static list and not of a copy.
    for (const Topic &topic : topics())
        if (topic.title == title)
            return &topic;
    // Returned for any unknown title, including an empty one. help::openTopic then opens the
    // window with the title and no text.
    return nullptr;
}

} // namespace helptopics
