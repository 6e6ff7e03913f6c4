/*
 * Builds every control of the rules window with fixed geometry. Small helpers in the anonymous
 * namespace make the tables, buttons, captions and spin boxes, so each control of a kind gets the
 * same font, ink and settings. ChoiceDelegate lets a table column take only words from a list,
 * through a combo box. buildCommands puts the logo and session line on top and creates the tab
 * widget and its two pages. It then has buildTests and buildRanking fill the pages, adds the two
 * rows of commands under them, and only then chains the tab order, since every widget in the chain
 * must already exist.
 */
#include "editor/RegoleConcorso.h"

#include "common/Fonts.h"
#include "common/PushButton.h"
#include "common/SvgPicture.h"
#include "common/TextPlate.h"
#include "competition/competition.h"
#include "editor/RulesTable.h"
#include "editor/rulesform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>

// The rules window's controls: two pages of a tab widget and the commands under it.

namespace
{

// The one ink colour for captions, hints, radio buttons, check boxes and the session line's plate,
// so changing it here recolours all of them together.
const QColor kInk(0x12, 0x35, 0x5B);

// A cell whose value is one of a few words: edited with a list of them.
class ChoiceDelegate : public QStyledItemDelegate
{
public:
    // The words are taken by value and moved in; the table passed as parent owns the delegate
    // through Qt's object tree and deletes it with itself.
    ChoiceDelegate(QStringList words, QObject *parent)
        : QStyledItemDelegate(parent), m_words(std::move(words))
    {
    }

    // A new combo box for each edit, holding every word in list order; the style option and index
    // are ignored, so every row of the column offers the same words.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->addItems(m_words);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = static_cast<QComboBox *>(editor);
        // indexOf gives -1 when the cell's text is none of the words, as in a freshly added empty
        // row; max turns that into 0, so the editor opens on the first word rather than on no
        // choice at all.
        box->setCurrentIndex(std::max(0, int(m_words.indexOf(index.data().toString()))));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The word's text is stored, not its position, so the cell keeps the same string that
        // setEditorData later looks up in the list.
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }

private:
    QStringList m_words;
};

// Starts with zero rows and one column per header; rows are added elsewhere. Widths are set only
// for as many columns as the widths list holds.
QTableWidget *table(QWidget *parent, const char *name, const QString &accessibleName,
                    const QStringList &headers, const QList<int> &widths, const QRect &geometry)
{
    auto *t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setAccessibleName(accessibleName);
    t->setGeometry(geometry);
    t->setFont(fonts::tahoma(10));
    t->setHorizontalHeaderLabels(headers);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->horizontalHeader()->setHighlightSections(false);
    // Rows are a fixed 24 pixels here; grdTitoli later switches its rows to fit their content.
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(24);
    t->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // One cell at a time, so the Su/Giù and Rimuovi commands have a single current cell to act on.
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setAlternatingRowColors(true);
    // Tab leaves the table; the arrows move between its cells, F2 or typing edits one.
    t->setTabKeyNavigation(false);
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    for (int c = 0; c < widths.size(); ++c)
        t->setColumnWidth(c, widths[c]);
    // With the last section no longer stretching, column 0 (the name or text) absorbs whatever
    // width the other columns leave within the geometry, while the rest keep their set widths.
    t->horizontalHeader()->setStretchLastSection(false);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return t;
}

// Every command button gets bold Verdana 9, the same font the captions use.
QPushButton *button(QWidget *parent, const char *name, const QString &words, const QRect &geometry)
{
    return makePushButton(parent, QString::fromLatin1(name), words, geometry, fonts::verdana(9, true));
}

// With a buddy, the caption is tied to the control it names; captions with none, such as
// "Punteggio totale:", only head a group of controls.
QLabel *caption(QWidget *parent, const QString &words, const QRect &geometry, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(words, parent);
    l->setFont(fonts::verdana(9, true));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(kInk.name()));
    l->setGeometry(geometry);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// A template, so it hands back the same pointer type it was given and the caller can store it
// straight into a typed member. The style sheet's selector matches only radio buttons and check
// boxes, so on a spin box or combo box it sets no colour.
template <typename T> T *named(T *w, const char *name, const QString &accessibleName)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(accessibleName);
    w->setFont(fonts::verdana(9));
    w->setStyleSheet(QStringLiteral("QRadioButton, QCheckBox { color: %1; }").arg(kInk.name()));
    return w;
}

// The range is inclusive at both ends; for example, spnLimiteIdonei accepts 1 to 100.
QSpinBox *spin(QWidget *parent, const char *name, const QString &accessibleName, int low, int high,
               const QRect &geometry)
{
    auto *s = named(new QSpinBox(parent), name, accessibleName);
    s->setRange(low, high);
    s->setAlignment(Qt::AlignRight);
    s->setGeometry(geometry);
    return s;
}

// A page of the tab widget: the plate colour, so its words keep their contrast.
QWidget *page(const char *name)
{
    // Made without a parent; addTab later reparents it to the tab widget.
    auto *w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, textplate::kPlate);
    w->setPalette(pal);
    return w;
}

} // namespace

// Columns 2 and 3 (highest and pass mark) are handed to rulestable as numeric, and column 1 (kind)
// takes its words from rulesform through a ChoiceDelegate owned by the table.
void TfrmRegoleConcorso::buildTests(QWidget *p)
{
    using namespace competition;
    grdProve = table(p, "grdProve", QStringLiteral("Prove"),
                     {QStringLiteral("Prova"), QStringLiteral("Tipo"), QStringLiteral("Voto massimo"),
                      QStringLiteral("Voto minimo")},
                     {300, 110, 120, 120}, QRect(14, 34, 660, 232));
    rulestable::setNumericColumns(grdProve, {2, 3});
    grdProve->setItemDelegateForColumn(1, new ChoiceDelegate(rulesform::testKindWords(), grdProve));
    caption(p, QStringLiteral("Prove, nell'ordine in cui si svolgono:"), QRect(14, 8, 660, 22), grdProve);
    cmdAggiungiProva =
        button(p, "cmdAggiungiProva", QStringLiteral("Aggiungi prova"), QRect(690, 34, 150, 34));
    cmdRimuoviProva = button(p, "cmdRimuoviProva", QStringLiteral("Rimuovi prova"), QRect(690, 76, 150, 34));
    cmdProvaSu = button(p, "cmdProvaSu", QStringLiteral("Prova su"), QRect(690, 126, 150, 34));
    cmdProvaGiu = button(p, "cmdProvaGiu", QStringLiteral("Prova gi\u00f9"), QRect(690, 168, 150, 34));

    caption(p, QStringLiteral("Punteggio totale:"), QRect(14, 282, 400, 22));
    // optMedia and optSomma are the only radio buttons on this page, so Qt's auto-exclusivity
    // among siblings makes them one group; optOccupa and optNonOccupa, which have a different
    // parent, form a separate pair.
    optMedia = named(new QRadioButton(QStringLiteral("Media delle prove scritte pi\u00f9 le altre prove"), p),
                     "optMedia", QStringLiteral("Media delle prove scritte pi\u00f9 le altre prove"));
    optMedia->setGeometry(24, 308, 440, 24);
    optSomma = named(new QRadioButton(QStringLiteral("Somma di tutte le prove"), p), "optSomma",
                     QStringLiteral("Somma di tutte le prove"));
    optSomma->setGeometry(24, 334, 440, 24);

    spnCommissari =
        spin(p, "spnCommissari", QStringLiteral("Commissari"), 1, kMaxCommissioners, QRect(590, 306, 70, 28));
    caption(p, QStringLiteral("Commissari:"), QRect(490, 306, 96, 28), spnCommissari);
    // Made directly rather than through caption, so it is 8-point, not bold, and wraps into the
    // 40-pixel height as two lines.
    auto *hint =
        new QLabel(QStringLiteral("1: un solo voto della commissione per prova. Da 2 a 9: il voto di "
                                  "ciascun commissario; la prova vale la media dei voti."),
                   p);
    hint->setObjectName(QStringLiteral("lblCommissari"));
    hint->setWordWrap(true);
    hint->setFont(fonts::verdana(8));
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(kInk.name()));
    hint->setGeometry(490, 340, 350, 40);
}

// Two columns inside the 868-wide tab widget: titles and tie criteria from x 14 to 410, and posts,
// reserves and the cap from x 430 to 848.
void TfrmRegoleConcorso::buildRanking(QWidget *p)
{
    using namespace competition;
    // Left: the preference titles and the last criteria.
    grdTitoli = table(p, "grdTitoli", QStringLiteral("Titoli di preferenza"),
                      {QStringLiteral("Titolo di preferenza"), QStringLiteral("Tipo")}, {300, 84},
                      QRect(14, 34, 396, 212));
    grdTitoli->setItemDelegateForColumn(1, new ChoiceDelegate(rulesform::titleKindWords(), grdTitoli));
    // A title is a sentence of the law: its row grows to show it whole.
    grdTitoli->setWordWrap(true);
    // Replaces the fixed row height that table() set, so together with word wrap each row grows to
    // the height of its wrapped text.
    grdTitoli->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    caption(p, QStringLiteral("Titoli di preferenza, nell'ordine del bando:"), QRect(14, 8, 396, 22),
            grdTitoli);
    cmdAggiungiTitolo =
        button(p, "cmdAggiungiTitolo", QStringLiteral("Aggiungi titolo"), QRect(14, 252, 126, 30));
    cmdRimuoviTitolo =
        button(p, "cmdRimuoviTitolo", QStringLiteral("Rimuovi titolo"), QRect(146, 252, 126, 30));
    cmdTitoliLegge = button(p, "cmdTitoliLegge", QStringLiteral("Titoli di legge"), QRect(278, 252, 132, 30));
    cmdTitoloSu = button(p, "cmdTitoloSu", QStringLiteral("Titolo su"), QRect(14, 288, 126, 30));
    cmdTitoloGiu = button(p, "cmdTitoloGiu", QStringLiteral("Titolo gi\u00f9"), QRect(146, 288, 126, 30));
    chkPiuGiovane = named(new QCheckBox(QStringLiteral("Precede il candidato pi\u00f9 giovane"), p),
                          "chkPiuGiovane", QStringLiteral("Precede il candidato pi\u00f9 giovane"));
    chkPiuGiovane->setGeometry(14, 326, 396, 24);
    cboGenere = named(new QComboBox(p), "cboGenere", QStringLiteral("Genere meno rappresentato"));
    cboGenere->addItems(rulesform::genderWords());
    cboGenere->setGeometry(230, 356, 180, 28);
    caption(p, QStringLiteral("Genere meno rappresentato:"), QRect(14, 356, 212, 28), cboGenere);

    // Right: posts, reserves and the cap.
    constexpr int x = 430;
    // A low of 0 lets the posts be zero.
    spnPosti = spin(p, "spnPosti", QStringLiteral("Posti"), 0, kMaxPosts, QRect(x + 60, 6, 90, 28));
    caption(p, QStringLiteral("Posti:"), QRect(x, 6, 56, 28), spnPosti);
    grdRiserve =
        table(p, "grdRiserve", QStringLiteral("Riserve"),
              {QStringLiteral("Riserva"), QStringLiteral("Posti")}, {300, 70}, QRect(x, 64, 418, 112));
    rulestable::setNumericColumns(grdRiserve, {1});
    caption(p, QStringLiteral("Posti riservati, nell'ordine del bando:"), QRect(x, 40, 418, 22), grdRiserve);
    cmdAggiungiRiserva =
        button(p, "cmdAggiungiRiserva", QStringLiteral("Aggiungi riserva"), QRect(x, 182, 132, 30));
    cmdRimuoviRiserva =
        button(p, "cmdRimuoviRiserva", QStringLiteral("Rimuovi riserva"), QRect(x + 138, 182, 132, 30));
    cmdRiservaSu = button(p, "cmdRiservaSu", QStringLiteral("Riserva su"), QRect(x, 218, 132, 30));
    cmdRiservaGiu =
        button(p, "cmdRiservaGiu", QStringLiteral("Riserva gi\u00f9"), QRect(x + 138, 218, 132, 30));
    optOccupa = named(
        new QRadioButton(QStringLiteral("Il riservatario vincitore per merito occupa un posto riservato"), p),
        "optOccupa", QStringLiteral("Il riservatario vincitore per merito occupa un posto riservato"));
    optOccupa->setGeometry(x, 258, 418, 24);
    optNonOccupa = named(
        new QRadioButton(QStringLiteral("Il riservatario vincitore per merito non occupa un posto riservato"),
                         p),
        "optNonOccupa", QStringLiteral("Il riservatario vincitore per merito non occupa un posto riservato"));
    optNonOccupa->setGeometry(x, 284, 418, 24);
    chkLimiteIdonei = named(new QCheckBox(QStringLiteral("Idonei non vincitori al massimo il"), p),
                            "chkLimiteIdonei", QStringLiteral("Idonei non vincitori al massimo il"));
    chkLimiteIdonei->setGeometry(x, 322, 250, 28);
    // The " %" suffix is display only: value() stays a whole number from 1 to 100, so a 0% cap
    // cannot be entered.
    spnLimiteIdonei = spin(p, "spnLimiteIdonei", QStringLiteral("Percentuale dei posti"), 1, 100,
                           QRect(x + 252, 322, 72, 28));
    spnLimiteIdonei->setSuffix(QStringLiteral(" %"));
    // No buddy, and the font is set back to plain Verdana 9, the same as the check box text, so
    // "dei posti" reads as the end of the check box's sentence.
    auto *of = caption(p, QStringLiteral("dei posti"), QRect(x + 330, 322, 88, 28));
    of->setFont(fonts::verdana(9));
    chkIncludiIdonei = named(new QCheckBox(QStringLiteral("Includi gli idonei non vincitori"), p),
                             "chkIncludiIdonei", QStringLiteral("Includi gli idonei non vincitori"));
    chkIncludiIdonei->setGeometry(x, 356, 418, 24);
    // Indented 22 pixels and set just below chkIncludiIdonei, so it reads as the rest of that
    // option's sentence.
    auto *note = new QLabel(QStringLiteral("nei file pubblicati della graduatoria finale (PDF e CSV)"), p);
    note->setFont(fonts::verdana(8));
    note->setStyleSheet(QStringLiteral("color: %1;").arg(kInk.name()));
    note->setGeometry(x + 22, 378, 396, 18);
}

// Uses m_sessionName for the session line, so the name must already be set before this runs.
void TfrmRegoleConcorso::buildCommands()
{
    imgLogo =
        new SvgPicture(QStringLiteral("imgLogo"), QStringLiteral(":/pictures/concorso_regole.svg"), this);
    imgLogo->setGeometry(16, 8, 868, 60);
    imgLogo->setAccessibleName(QStringLiteral("Regole del concorso"));
    lblSessione = new QLabel(QStringLiteral("Sessione: %1").arg(m_sessionName), this);
    lblSessione->setObjectName(QStringLiteral("lblSessione"));
    lblSessione->setFont(fonts::verdana(10, true));
    lblSessione->setAlignment(Qt::AlignCenter);
    textplate::put(lblSessione, kInk);
    lblSessione->setGeometry(16, 74, 868, 24);

    tabRegole = new QTabWidget(this);
    tabRegole->setObjectName(QStringLiteral("tabRegole"));
    tabRegole->setFont(fonts::verdana(9, true));
    tabRegole->setGeometry(16, 106, 868, 430);
    // Each page is added to the tab widget before it is filled; buildTests and buildRanking parent
    // every control to the page they receive.
    QWidget *tests = page("pagProve");
    QWidget *ranking = page("pagGraduatoria");
    tabRegole->addTab(tests, QStringLiteral("Prove"));
    tabRegole->addTab(ranking, QStringLiteral("Graduatoria finale"));
    buildTests(tests);
    buildRanking(ranking);

    // at(k, y) puts a command in column k of a 177-pixel grid. For example, at(3, 596) gives x =
    // 16 + 3 × 177 = 547, and at(4, …) spans 724 to 884, so the last column lines up with the tab
    // widget's right edge (16 + 868).
    const int w = 160, gap = 17;
    auto at = [&](int k, int y) { return QRect(16 + k * (w + gap), y, w, 36); };
    cmdImportaRegole = button(this, "cmdImportaRegole", QStringLiteral("Importa regole\u2026"), at(0, 548));
    cmdEsportaRegole = button(this, "cmdEsportaRegole", QStringLiteral("Esporta regole\u2026"), at(1, 548));
    cmdImportaVoti = button(this, "cmdImportaVoti", QStringLiteral("Importa voti\u2026"), at(2, 548));
    cmdVotiProva = button(this, "cmdVotiProva", QStringLiteral("Voti della prova"), at(3, 548));
    cmdRicalcola = button(this, "cmdRicalcola", QStringLiteral("Ricalcola"), at(4, 548));
    // The second row leaves columns 1 and 2 empty: Guida sits under Importa regole, and Salva and
    // Esci sit under the last two commands.
    cmdGuida = button(this, "cmdGuida", QStringLiteral("Guida"), at(0, 596));
    cmdSalva = button(this, "cmdSalva", QStringLiteral("Salva"), at(3, 596));
    cmdEsci = button(this, "cmdEsci", QStringLiteral("Esci"), at(4, 596));

    // Tab order: the pages' controls as they read, then the commands.
    const QList<QWidget *> chain = {
        tabRegole,         grdProve,         cmdAggiungiProva,  cmdRimuoviProva,
        cmdProvaSu,        cmdProvaGiu,      optMedia,          optSomma,
        spnCommissari,     grdTitoli,        cmdAggiungiTitolo, cmdRimuoviTitolo,
        cmdTitoliLegge,    cmdTitoloSu,      cmdTitoloGiu,      chkPiuGiovane,
        cboGenere,         spnPosti,         grdRiserve,        cmdAggiungiRiserva,
        cmdRimuoviRiserva, cmdRiservaSu,     cmdRiservaGiu,     optOccupa,
        optNonOccupa,      chkLimiteIdonei,  spnLimiteIdonei,   chkIncludiIdonei,
        cmdImportaRegole,  cmdEsportaRegole, cmdImportaVoti,    cmdVotiProva,
        cmdRicalcola,      cmdGuida,         cmdSalva,          cmdEsci};
    // Links each widget to the next: 36 widgets make 35 calls. The logo and labels are left out of
    // the chain.
    for (int i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}
