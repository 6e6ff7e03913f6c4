/*
 * Builds the one preview window that every import shows before it writes. The window has a heading
 * and a source line, a table of how the file's columns map, the counts and a note on a plate
 * beside that table, a table of the first rows, and the problem list with refusals in red. An
 * import fills an ImportPreviewContent, and the constructor places each widget at a fixed spot in
 * an 862 by 600 window. Nothing is read back from the widgets. Importa accepts the dialog only
 * when content.importable is set. The helpers make labels and read-only tables alike, and
 * fillWidth sizes a table's columns once its cells are filled.
 */
#include "archive/ImportPreview.h"

#include "common/Fonts.h"
#include "common/PushButton.h"
#include "common/TextPlate.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace
{

// The list windows' steel blue, fading to white under the tables.
const QColor kTop(0x46, 0x82, 0xB4);

// The label is named by its own words for screen readers. The mouse can select and copy its text
// but not edit it, and textplate::put sets it on a plate in the given colour.
QLabel *plateLabel(QWidget *parent, const char *name, const QString &words, const QFont &font,
                   const QColor &colour, const QRect &geometry)
{
    auto *l = new QLabel(words, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAccessibleName(words);
    l->setFont(font);
    l->setGeometry(geometry);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textplate::put(l, colour);
    return l;
}

// Each column as wide as its widest text (a long one cut at 240 pixels), then
// the room left shared out in proportion, so the columns fill the width.
void fillWidth(QTableWidget *t)
{
    t->resizeColumnsToContents();
    const int columns = t->columnCount();
    // The vertical scroll bar takes its room only when the rows need it.
    const bool scrolls = t->horizontalHeader()->sizeHint().height() +
                             t->rowCount() * t->verticalHeader()->defaultSectionSize() >
                         t->height() - 2 * t->frameWidth();
    // The inner width the columns may share: the frame on both sides comes off, and so does the
    // scroll bar's width when the rows overflow.
    const int room =
        t->width() - 2 * t->frameWidth() - (scrolls ? t->verticalScrollBar()->sizeHint().width() : 0);
    int used = 0;
    for (int c = 0; c < columns; ++c) {
        // The 8 pixels of padding keep text off the next column's edge. The 240 cap stops one long
        // cell from taking the whole table.
        t->setColumnWidth(c, std::min(t->columnWidth(c) + 8, 240));
        used += t->columnWidth(c);
    }
    // With no columns, or when the columns already fill or overflow the room, the content widths
    // stay and the table scrolls sideways. This also keeps columns - 1 from going below zero
    // further on.
    if (used <= 0 || used >= room)
        return;
    int given = 0;
    for (int c = 0; c < columns - 1; ++c) {
        // For example, with room 400 and widths 100 and 60 (used 160), the first column gets 100 *
        // 400 / 160 = 250.
        const int w = t->columnWidth(c) * room / used;
        t->setColumnWidth(c, w);
        given += w;
    }
    // The last column takes what is left, 400 - 250 = 150 in the example, so integer rounding
    // never leaves a gap at the right.
    t->setColumnWidth(columns - 1, room - given);
}

QTableWidget *table(QWidget *parent, const char *name, const QString &accessibleName,
                    const QStringList &headers, const QList<QStringList> &rows, const QRect &geometry)
{
    // The row count comes from rows and the column count from headers.
    auto *t = new QTableWidget(int(rows.size()), int(headers.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setAccessibleName(accessibleName);
    t->setGeometry(geometry);
    t->setFont(fonts::tahoma(9));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setAlternatingRowColors(true);
    t->setWordWrap(false);
    t->setTabKeyNavigation(false);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(21);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setFont(fonts::tahoma(9, true));
    t->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < headers.size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
    // Sized after the cells are in, so that resizeColumnsToContents measures their texts. The
    // geometry is already set, so the width is known.
    fillWidth(t);
    // No cell is current, so the table opens with nothing picked.
    t->setCurrentItem(nullptr);
    return t;
}

} // namespace

ImportPreview::ImportPreview(Services &services, QWidget *owner, const QString &objectName,
                             const QString &caption, const ImportPreviewContent &content)
    : DialogWindow(services, objectName, caption, QSize(862, 600), kTop, Qt::white, owner)
{
    // Escape behaves like Annulla.
    setEscapeCloses(true);
    const QColor ink(0x1F, 0x3A, 0x5F);
    lblTitolo =
        plateLabel(this, "lblTitolo", content.heading, fonts::verdana(14, true), ink, QRect(16, 12, 830, 34));
    lblSorgente =
        plateLabel(this, "lblSorgente", content.source, fonts::tahoma(9), ink, QRect(16, 52, 830, 24));
    // A long path stays on one line rather than growing the label.
    lblSorgente->setWordWrap(false);

    lblColonne = plateLabel(this, "lblColonne", QStringLiteral("Colonne del file"), fonts::verdana(10, true),
                            ink, QRect(16, 84, 150, 22));
    QList<QStringList> mapping;
    // Each pair of the mapping becomes a two-cell row under "Colonna del file" and the import's
    // own caption.
    for (const auto &[column, field] : content.mapping)
        mapping.append({column, field});
    grdColonne =
        table(this, "grdColonne", QStringLiteral("Colonne del file"),
              {QStringLiteral("Colonna del file"), content.mappingHeader}, mapping, QRect(16, 110, 500, 118));

    // The counts beside the mapping, large: what Importa will do.
    textplate::behind(this, QRect(532, 84, 314, 144));
    // A plain label rather than plateLabel, because it wraps and sits on the plate drawn just
    // before it. Its colour comes from onPlate(ink), to match the plated labels.
    lblConteggio = new QLabel(content.counts, this);
    lblConteggio->setWordWrap(true);
    lblConteggio->setObjectName(QStringLiteral("lblConteggio"));
    lblConteggio->setAccessibleName(content.counts);
    lblConteggio->setFont(fonts::verdana(11, true));
    lblConteggio->setStyleSheet(QStringLiteral("color: %1;").arg(textplate::onPlate(ink).name()));
    lblConteggio->setGeometry(544, 90, 292, 72);
    lblConteggio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNota = new QLabel(content.note, this);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    lblNota->setAccessibleName(content.note);
    lblNota->setFont(fonts::tahoma(9));
    lblNota->setWordWrap(true);
    lblNota->setStyleSheet(QStringLiteral("color: %1;").arg(textplate::onPlate(ink).name()));
    lblNota->setGeometry(544, 164, 292, 58);
    lblNota->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    grdAnteprima = table(this, "grdAnteprima", QStringLiteral("Anteprima"), content.headers, content.rows,
                         QRect(16, 238, 830, 176));

    const QColor red(0xB0, 0x00, 0x00);
    lblProblemi =
        plateLabel(this, "lblProblemi", QStringLiteral("Righe con errori e avvisi"), fonts::verdana(10, true),
                   content.errorLines ? red : ink, QRect(16, 422, 230, 22));
    lstProblemi = new QListWidget(this);
    lstProblemi->setObjectName(QStringLiteral("lstProblemi"));
    lstProblemi->setAccessibleName(QStringLiteral("Righe con errori e avvisi"));
    lstProblemi->setFont(fonts::tahoma(9));
    lstProblemi->setGeometry(16, 448, 830, 92);
    lstProblemi->addItems(content.problems);
    // Refusals come first in problems, so the first errorLines items are the ones painted red. The
    // loop also stops at the list's own count.
    for (qsizetype i = 0; i < content.errorLines && i < lstProblemi->count(); ++i)
        lstProblemi->item(int(i))->setForeground(red);

    cmdAnnulla = makePushButton(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"),
                                QRect(540, 552, 140, 34));
    cmdImporta = makePushButton(this, QStringLiteral("cmdImporta"), QStringLiteral("Importa"),
                                QRect(706, 552, 140, 34));
    // With the button disabled, the only ways out are Annulla and Escape.
    cmdImporta->setEnabled(content.importable);

    connect(cmdImporta, &QPushButton::clicked, this, &QDialog::accept);
    // close() leaves the dialog unaccepted, so the caller treats it the same as Escape.
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::close);
    // Tab runs from the mapping through the preview and the problems to the buttons, with Importa
    // last.
    setTabOrder(grdColonne, grdAnteprima);
    setTabOrder(grdAnteprima, lstProblemi);
    setTabOrder(lstProblemi, cmdAnnulla);
    setTabOrder(cmdAnnulla, cmdImporta);
}
