/*
 * Builds the session editor's panel at fixed pixel positions: the grouped toolbar, the name band,
 * the record's fields, the notes for computed scores and the status line. The constructor runs
 * buildToolbar, buildFields, buildMarksControls, describeCommands and connectCommands in that
 * order, and the order matters. describeCommands wraps panInfo and finds buttons and surfaces by
 * object name. connectCommands chains the tab order over all the controls and then calls
 * addShortcuts. mouseOverBackground and isShortcut serve the window's eventFilter, which receives
 * the events these builders route to the window.
 */
#include "editor/Torneo.h"

#include "common/DataLabel.h"
#include "common/FieldHighlight.h"
#include "common/Fonts.h"
#include "common/ImageButton.h"
#include "common/StatusLine.h"
#include "common/SvgPicture.h"
#include "editor/MemoLimit.h"
#include "editor/editortexts.h"
#include "editor/markstexts.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The editor's panel: the toolbar, the record's fields and the status line.

namespace
{

// The rule uses an object-name selector so that it stays on this frame: QLabel is itself a QFrame,
// and an unscoped QFrame rule would also reach labels placed on it.
QFrame *surface(QWidget *parent, const char *name, const QRect &geometry, const QString &style)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(geometry);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(QString::fromLatin1(name), style));
    return f;
}

QLabel *caption(QWidget *parent, const QString &words, const QRect &geometry)
{
    auto *l = new QLabel(words, parent);
    l->setFont(fonts::verdana(10, true));
    l->setStyleSheet(QStringLiteral("color: #12355B;"));
    l->setGeometry(geometry);
    return l;
}

// Each field takes its typing limit here; for the fiscal code and the date, setStoredText can
// later raise that limit to show a longer stored text.
QLineEdit *field(QWidget *parent, const char *name, int maxLength, const QRect &geometry, QLabel *buddy)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    e->setFont(fonts::verdana(11));
    e->setGeometry(geometry);
    // The buddy link lets the caption's mnemonic, if it has one, move the focus into the field.
    buddy->setBuddy(e);
    // The accessible name is the caption text without its last character.
    e->setAccessibleName(buddy->text().chopped(1));
    fieldhighlight::install(e);
    return e;
}

// Every toolbar button is 56×58 at y 6, with its picture above its words. Within a group, x steps
// by 58: 7, 65 and 123 in the first group, which spans x 3 to 183.
ImageButton *tool(QWidget *parent, const char *name, const char *picture, const QString &words, int x)
{
    auto *b = new ImageButton(QString::fromLatin1(name), parent);
    b->setLook(ImageButton::Look::PictureAbove);
    b->setPicture(QString::fromLatin1(picture));
    b->setWords(words);
    b->setWordsPointSize(7);
    b->setGeometry(x, 6, 56, 58);
    return b;
}

} // namespace

void TfrmTorneo::buildToolbar(QWidget *p)
{
    using namespace editortexts;
    // Group backgrounds first, so the buttons lie on them.
    const QString group =
        QStringLiteral("background-color: rgba(255,255,255,150); border: 1px solid #9BB7D4; "
                       "border-radius: 6px;");
    // Six groups: record, printouts, paging, lists, competition, help and exit.
    surface(p, "shpPulsanti01", QRect(3, 2, 180, 66), group);
    surface(p, "shpPulsanti02", QRect(187, 2, 122, 66), group);
    // Rectangle1 is the paging group, 300 wide: four buttons plus lblPosizione, which sits at x
    // 433, between Indietro (ending at 431) and Avanti (at 495).
    surface(p, "Rectangle1", QRect(313, 2, 300, 66), group);
    surface(p, "shpPulsanti04", QRect(617, 2, 122, 66), group);
    surface(p, "shpPulsanti05", QRect(743, 2, 122, 66), group);
    surface(p, "shpPulsanti06", QRect(869, 2, 122, 66), group);

    cmdNuovo = tool(p, "cmdNuovo", ":/pictures/editor_nuovo.svg", kWordsNuovo, 7);
    cmdSalva = tool(p, "cmdSalva", ":/pictures/editor_salva.svg", kWordsSalva, 65);
    cmdTrova = tool(p, "cmdTrova", ":/pictures/editor_trova.svg", kWordsTrova, 123);
    cmdAnteprima = tool(p, "cmdAnteprima", ":/pictures/editor_anteprima.svg", kWordsAnteprima, 191);
    cmdStampa = tool(p, "cmdStampa", ":/pictures/editor_stampa.svg", kWordsStampa, 249);
    cmdPrimo = tool(p, "cmdPrimo", ":/pictures/editor_primo.svg", kWordsPrimo, 317);
    cmdIndietro = tool(p, "cmdIndietro", ":/pictures/editor_indietro.svg", kWordsIndietro, 375);

    // lblPosizione starts empty and is written by showPosition, which leaves it empty for number
    // 0.
    lblPosizione = new DataLabel(QString(), p);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setFont(fonts::verdana(12, true));
    lblPosizione->setStyleSheet(QStringLiteral("color: #12355B;"));
    lblPosizione->setGeometry(433, 18, 60, 32);
    datalabel::expose(lblPosizione, QStringLiteral("Scheda"), QStringLiteral("Numero della scheda"));

    cmdAvanti = tool(p, "cmdAvanti", ":/pictures/editor_avanti.svg", kWordsAvanti, 495);
    cmdUltimo = tool(p, "cmdUltimo", ":/pictures/editor_ultimo.svg", kWordsUltimo, 553);
    cmdExcel = tool(p, "cmdExcel", ":/pictures/editor_excel.svg", kWordsExcel, 621);
    // The object name, not the member name, is what the statusTexts and shortcuts entries must use
    // to find this button.
    cmdIdonei = tool(p, "cmdNonPagati", ":/pictures/editor_idonei.svg", kWordsNonPagati, 679);
    cmdConcorso = tool(p, "cmdConcorso", ":/pictures/editor_concorso.svg", kWordsConcorso, kConcorsoX);
    cmdVoti = tool(p, "cmdVoti", ":/pictures/editor_voti.svg", kWordsVoti, 805);
    // Voti starts hidden. showRules shows it only for a session with rules; otherwise it moves
    // Concorso to the middle of the group: 747 + (805 − 747) / 2 = 776.
    cmdVoti->hide();
    cmdGuida = tool(p, "cmdGuida", ":/pictures/guida.svg", kWordsGuida, 873);
    cmdEsci = tool(p, "cmdEsci", ":/pictures/esci.svg", kWordsEsci, 931);

    // The band spans the panel's full width, and lblNome sits 2 pixels inside it, between the gold
    // top and bottom borders. Both are listed as backgrounds, so pointing at either clears the
    // status line.
    bkgNome = surface(p, "bkgNome", QRect(0, 74, 994, 38),
                      QStringLiteral("background-color: #1F4E8C; border-top: 2px solid #FFD700; "
                                     "border-bottom: 2px solid #FFD700;"));
    lblNome = new DataLabel(QStringLiteral("Nome Sessione"), p);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setAlignment(Qt::AlignCenter);
    lblNome->setFont(fonts::verdana(15, true));
    lblNome->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
    lblNome->setGeometry(0, 76, 994, 34);
    datalabel::expose(lblNome, QString(), QStringLiteral("Nome della sessione"));
}

// The two notes below start hidden; showRules sets their visibility, and that of lblVotiMancanti,
// from whether the session has rules.
void TfrmTorneo::buildMarksControls(QWidget *p)
{
    // cmdVoti lies in the toolbar beside Concorso; shown only when the session has rules.
    const auto note = [p](const char *name, const QRect &geometry) {
        auto *l = new QLabel(markstexts::kComputed, p);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = fonts::verdana(8);
        f.setItalic(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #12355B;"));
        l->setGeometry(geometry);
        l->hide();
        return l;
    };
    // lblCalcolato sits at y 620, just under the score field (586 + 32 = 618); lblCalcolatoIdoneo
    // lines up with chkIdoneo at x 854.
    lblCalcolato = note("lblCalcolato", QRect(14, 620, 186, 18));
    lblCalcolatoIdoneo = note("lblCalcolatoIdoneo", QRect(854, 620, 130, 18));
    // It takes the same x and width as txtNote (214, 570). It starts empty, and showMissingMarks
    // writes it only when rules exist.
    lblVotiMancanti = new DataLabel(QString(), p);
    lblVotiMancanti->setObjectName(QStringLiteral("lblVotiMancanti"));
    lblVotiMancanti->setFont(fonts::verdana(8));
    lblVotiMancanti->setStyleSheet(QStringLiteral("color: #8B1A1A;"));
    lblVotiMancanti->setGeometry(214, 620, 570, 18);
    datalabel::expose(lblVotiMancanti, QString(), QStringLiteral("Voti mancanti"));
}

void TfrmTorneo::buildFields(QWidget *p)
{
    using namespace editortexts;
    const QString sfondo =
        QStringLiteral("background-color: rgba(255,255,255,170); border: 1px solid #9BB7D4; "
                       "border-radius: 8px;");
    // These plates lie behind the first row of fields (y 118 to 188) and the score row (y 558 to
    // 628). Because they are created before the fields, they stay beneath them.
    surface(p, "shpSfondo01", QRect(4, 118, 986, 70), sfondo);
    surface(p, "shpSfondo02", QRect(4, 558, 986, 70), sfondo);

    QLabel *c1 = caption(p, kCaptionConcorrente, QRect(14, 124, 280, 20));
    txtConcorrente = field(p, "txtConcorrente", 120, QRect(14, 146, 300, 32), c1);
    QLabel *c2 = caption(p, kCaptionResponsabile, QRect(326, 124, 200, 20));
    // Object names such as txtResponsabile differ from the member names. Lookups by name, as in
    // describeCommands, must use the object name.
    txtCodiceFiscale = field(p, "txtResponsabile", kFiscalCodeLimit, QRect(326, 146, 200, 32), c2);
    btnVerificaCodice = new ImageButton(QStringLiteral("btnEmail"), p);
    btnVerificaCodice->setPicture(QStringLiteral(":/pictures/editor_verifica.svg"));
    btnVerificaCodice->setAccessibleName(QStringLiteral("Verifica codice fiscale"));
    btnVerificaCodice->setGeometry(530, 146, 32, 32);
    QLabel *c3 = caption(p, kCaptionTelefono, QRect(574, 124, 240, 20));
    txtProvenienza = field(p, "txtTelefono", 50, QRect(574, 146, 250, 32), c3);
    QLabel *c4 = caption(p, kCaptionEmail, QRect(836, 124, 150, 20));
    txtDataEsame = field(p, "txtEmail", kDateLimit, QRect(836, 146, 146, 32), c4);
    // Read-only so that nothing is typed in. The window's key filter turns Backspace and Delete
    // into clearing, Enter into moving on, and most other keys into opening the date picker.
    txtDataEsame->setReadOnly(true);
    txtDataEsame->setAlignment(Qt::AlignCenter);

    // The exam details memo on its own panel, a banner above it.
    panTesto =
        surface(p, "panTesto", QRect(4, 194, 986, 358),
                QStringLiteral("background-color: #E4EEF8; border: 1px solid #9BB7D4; border-radius: 8px;"));
    bkgTesto = surface(p, "bkgTesto", QRect(10, 200, 974, 40),
                       QStringLiteral("background-color: transparent; border: none;"));
    // The banner is a child of bkgTesto, so childAt reports imgDettagli rather than bkgTesto; that
    // is why both names are in the background list.
    auto *banner = new SvgPicture(QStringLiteral("imgDettagli"),
                                  QStringLiteral(":/pictures/editor_dettagli.svg"), bkgTesto);
    banner->setGeometry(0, 0, 974, 40);
    banner->setAccessibleName(QStringLiteral("Prove sostenute dal candidato"));
    txtProve = new QPlainTextEdit(p);
    txtProve->setObjectName(QStringLiteral("txtGare"));
    txtProve->setFont(fonts::verdana(11));
    txtProve->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab leaves the memo for the score field instead of inserting a tab character, so the tab
    // chain set in connectCommands stays usable.
    txtProve->setTabChangesFocus(true);
    txtProve->setGeometry(10, 244, 974, 302);
    txtProve->setAccessibleName(QStringLiteral("Prove sostenute"));
    memolimit::install(txtProve, 5000);

    QLabel *c5 = caption(p, kCaptionPunteggio, QRect(14, 564, 200, 20));
    txtPunteggio = field(p, "txtPunteggio", 15, QRect(14, 586, 150, 32), c5);
    txtPunteggio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The score starts at 0,00 and is right-aligned like a number. txtPunteggioExit normalises
    // whatever is typed here when the field is left.
    txtPunteggio->setText(QStringLiteral("0,00"));
    btnCalcolatrice = new ImageButton(QStringLiteral("btnCalcolatrice"), p);
    btnCalcolatrice->setPicture(QStringLiteral(":/pictures/editor_calcolatrice.svg"));
    btnCalcolatrice->setAccessibleName(QStringLiteral("Calcolatrice"));
    btnCalcolatrice->setGeometry(168, 586, 32, 32);
    QLabel *c6 = caption(p, kCaptionNote, QRect(214, 564, 200, 20));
    txtNote = field(p, "txtNote", 500, QRect(214, 586, 570, 32), c6);

    icoCompletato =
        new SvgPicture(QStringLiteral("icoCompletato"), QStringLiteral(":/pictures/editor_idoneo.svg"), p);
    icoCompletato->setGeometry(800, 578, 48, 48);
    chkIdoneo = new QCheckBox(kCaptionCompletato, p);
    chkIdoneo->setObjectName(QStringLiteral("chkCompletato"));
    chkIdoneo->setFont(fonts::verdana(12, true));
    chkIdoneo->setStyleSheet(QStringLiteral("color: #12355B;"));
    chkIdoneo->setGeometry(854, 586, 130, 32);
    // The rosette shows the box: gold when ticked, grey when clear.
    icoCompletato->setDimmed(true);
    // The icon is dimmed at the start to match the unchecked box, and the toggled link keeps the
    // two in step. Because toggled fires only on a change, setChecked with the same state leaves
    // the icon unchanged. With the icon as the context object, the link ends when the icon is
    // destroyed.
    connect(chkIdoneo, &QCheckBox::toggled, icoCompletato,
            [this](bool on) { icoCompletato->setDimmed(!on); });

    shpInfo =
        surface(p, "shpInfo", QRect(4, 640, 986, 40),
                QStringLiteral("background-color: #2F5F9E; border: 2px solid #FFD700; border-radius: 4px;"));
    // panInfo must exist before describeCommands, which builds the StatusLine on it. It starts
    // with kStatusReady, and save later writes warnings into it and clears them.
    panInfo = new DataLabel(kStatusReady, p);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(fonts::tahoma(12));
    panInfo->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    panInfo->setGeometry(16, 644, 964, 32);
    datalabel::expose(panInfo, QString(), QStringLiteral("Riga di stato"), QAccessible::StatusBar);
}

void TfrmTorneo::describeCommands()
{
    m_status = new StatusLine(panInfo);
    const auto texts = editortexts::statusTexts();
    for (const auto &entry : texts) {
        QWidget *w = findChild<QWidget *>(entry.first);
        // Each name in statusTexts must be the object name of a child created above; the assert
        // checks this only in debug builds.
        Q_ASSERT(w);
        m_status->describe(w, entry.second);
    }
    // Pointing at the window's background and its decorative surfaces empties the
    // line. A move over a child without mouse tracking is also reported to its
    // parents, so each report is checked against what really lies under the mouse.
    m_backgrounds = {this, panel()};
    // Every name listed here must match an existing child, because the loop below calls into each
    // entry; this and panel() cover the bare window and the panel.
    for (const char *name : {"shpPulsanti01", "shpPulsanti02", "shpPulsanti04", "shpPulsanti05",
                             "shpPulsanti06", "Rectangle1", "shpSfondo01", "shpSfondo02", "shpInfo",
                             "bkgNome", "lblNome", "panTesto", "bkgTesto", "icoCompletato", "imgDettagli"})
        m_backgrounds.insert(findChild<QWidget *>(QString::fromLatin1(name)));
    for (QWidget *w : std::as_const(m_backgrounds)) {
        // Tracking makes moves arrive without a pressed button, and the filter passes them through
        // eventFilter to mouseOverBackground.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void TfrmTorneo::addShortcuts()
{
    const auto texts = editortexts::statusTexts();
    // Each shortcut is added to its button and recorded in m_shortcuts for isShortcut. A button
    // that also has a status text gets a tooltip joining that text and the key; a button without
    // one gets no tooltip here.
    for (const auto &entry : editortexts::shortcuts()) {
        auto *button = findChild<ImageButton *>(entry.first);
        Q_ASSERT(button);
        button->addShortcut(entry.second);
        m_shortcuts.append(entry.second);
        for (const auto &status : texts)
            if (status.first == entry.first)
                button->setToolTip(editortexts::tooltip(status.second, entry.second));
    }
}

bool TfrmTorneo::isShortcut(const QKeyEvent *key) const
{
    // A key press is compared as a single-chord sequence, so only one-chord entries in m_shortcuts
    // can match. On a match, eventFilter claims the ShortcutOverride so that the field does not
    // keep the key.
    return m_shortcuts.contains(QKeySequence(key->keyCombination()));
}

void TfrmTorneo::mouseOverBackground(const QPointF &globalPos)
{
    // childAt gives the deepest child under the point, and null over the window itself. A move
    // over cmdSalva, for example, can reach the panel's filter by propagation, but childAt then
    // returns the button or one of its children, which is not a background, so the line keeps its
    // text.
    QWidget *under = childAt(mapFromGlobal(globalPos.toPoint()));
    if (!under)
        under = this;
    if (m_backgrounds.contains(under) && !panInfo->text().isEmpty())
        panInfo->clear();
}

void TfrmTorneo::connectCommands()
{
    QWidget *p = panel();
    // Zero-sized rather than hidden: a hidden widget cannot take the focus, and
    // Save parks the focus here so that the field being edited is left first.
    btnFocus = new QPushButton(p);
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    // NoFocus keeps the button out of the tab chain and away from click focus, yet setFocus from
    // save still moves the focus onto it.
    btnFocus->setFocusPolicy(Qt::NoFocus);
    btnFocus->setGeometry(0, 0, 0, 0);
    btnFocus->setFlat(true);
    btnFocus->setAccessibleName(QStringLiteral("Fine modifica"));

    setTabOrder(txtConcorrente, txtCodiceFiscale);
    setTabOrder(txtCodiceFiscale, txtProvenienza);
    setTabOrder(txtProvenienza, txtDataEsame);
    setTabOrder(txtDataEsame, txtProve);
    setTabOrder(txtProve, txtPunteggio);
    setTabOrder(txtPunteggio, txtNote);
    setTabOrder(txtNote, chkIdoneo);
    // The commands come after the record's controls, so every one of them can be
    // reached without a mouse.
    QWidget *previous = chkIdoneo;
    // cmdVoti stays in the chain while it is hidden, because Qt passes over hidden widgets when
    // tabbing.
    for (QWidget *w :
         std::initializer_list<QWidget *>{cmdNuovo, cmdSalva, cmdTrova, cmdAnteprima, cmdStampa, cmdPrimo,
                                          cmdIndietro, cmdAvanti, cmdUltimo, cmdExcel, cmdIdonei, cmdConcorso,
                                          cmdVoti, cmdGuida, cmdEsci, btnVerificaCodice, btnCalcolatrice}) {
        setTabOrder(previous, w);
        previous = w;
    }
    addShortcuts();

    // txtProve is filtered too, for the shortcut override. eventFilter does not redirect Enter in
    // the memo, so Enter still breaks the line there.
    for (QWidget *w : std::initializer_list<QWidget *>{txtConcorrente, txtCodiceFiscale, txtProvenienza,
                                                       txtDataEsame, txtProve, txtPunteggio, txtNote})
        w->installEventFilter(this);

    // cmdVoti's click is connected in the constructor, so it is absent from this list.
    connect(cmdNuovo, &ImageButton::clicked, this, &TfrmTorneo::cmdNuovoClick);
    connect(cmdSalva, &ImageButton::clicked, this, &TfrmTorneo::cmdSalvaClick);
    connect(cmdTrova, &ImageButton::clicked, this, &TfrmTorneo::cmdTrovaClick);
    connect(cmdAnteprima, &ImageButton::clicked, this, &TfrmTorneo::cmdAnteprimaClick);
    connect(cmdStampa, &ImageButton::clicked, this, &TfrmTorneo::cmdStampaClick);
    connect(cmdPrimo, &ImageButton::clicked, this, &TfrmTorneo::cmdPrimoClick);
    connect(cmdIndietro, &ImageButton::clicked, this, &TfrmTorneo::cmdIndietroClick);
    connect(cmdAvanti, &ImageButton::clicked, this, &TfrmTorneo::cmdAvantiClick);
    connect(cmdUltimo, &ImageButton::clicked, this, &TfrmTorneo::cmdUltimoClick);
    connect(cmdExcel, &ImageButton::clicked, this, &TfrmTorneo::cmdExcelClick);
    connect(cmdIdonei, &ImageButton::clicked, this, &TfrmTorneo::cmdIdoneiClick);
    connect(cmdConcorso, &ImageButton::clicked, this, &TfrmTorneo::cmdConcorsoClick);
    connect(cmdGuida, &ImageButton::clicked, this, &TfrmTorneo::cmdGuidaClick);
    connect(cmdEsci, &ImageButton::clicked, this, &TfrmTorneo::cmdEsciClick);
    connect(btnVerificaCodice, &ImageButton::clicked, this, &TfrmTorneo::btnVerificaCodiceClick);
    connect(btnCalcolatrice, &ImageButton::clicked, this, &TfrmTorneo::btnCalcolatriceClick);
    connect(btnFocus, &QPushButton::clicked, this, &TfrmTorneo::btnFocusClick);
    // textEdited fires only for the user's edits, not for setText, so the rewrite done in
    // txtCodiceFiscaleTyping and the text put in by fillFields do not trigger it again.
    connect(txtCodiceFiscale, &QLineEdit::textEdited, this, &TfrmTorneo::txtCodiceFiscaleTyping);
}
