// The table wizard: its body builder (toggles, counters, the table written at apply) and the
// dialog used once from end to end.

#include "authoring/wizardregistry.h"
#include "document/richtextbox.h"
#include "support/editorwindow.h"
#include "support/modaldialog.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "wizards/frmwtable.h"
#include "wizards/tablebuilder.h"
#include "wizards/wizards.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Registers TableFields with the meta-type system so that table_data can use it as a QTest column
// and table can read it back with QFETCH.
Q_DECLARE_METATYPE(TableFields)

namespace {

// Runs toggles on a builder: "tr" the row, "td"/"th" a cell (closing it with the text after a
// colon, "td:a"). Returns everything written, in order.
QString play(TableBuilder &b, const QStringList &steps, const TableRowFields &row = {},
             const TableCellFields &cell = {})
{
    QString out;
    for (const QString &step : steps) {
        // Everything before the first colon is the step name and everything after it is the cell
        // content, so "td:a" closes a data cell with "a" and a bare "td" has empty content.
        const QString name = step.section(u':', 0, 0);
        const QString content = step.section(u':', 1);
        // Any name other than "tr" toggles a cell: "td" toggles a data cell and any other name a
        // header cell.
        if (name == u"tr")
            out += b.toggleRow(row);
        else
            out +=
                b.toggleCell(name == u"td" ? TableBuilder::Cell::Data : TableBuilder::Cell::Header,
                             cell, content);
    }
    return out;
}

QStringList cellsRow(int cells)
{
    // For 2 cells this yields tr, td, td:x, td, td:x, tr: the row opens, each cell opens and
    // closes with x, and the row closes.
    QStringList steps{"tr"};
    for (int i = 0; i < cells; ++i)
        steps << "td"
              << "td:x";
    steps << "tr";
    return steps;
}

} // namespace

class TestTableWizard : public QObject
{
    Q_OBJECT

private slots:
    void toggles_data();
    void toggles();
    void mostCellsInARowCountsAsNumbers_data();
    void mostCellsInARowCountsAsNumbers();
    void attributesInTheirOrder();
    void table_data();
    void table();
    void dialogBuildsAndAppliesOneUndoStep();
    void cellFileErrorsAreShownAndKeepTheBox();
    void cancelWritesNothing();
    void registeredUnderTheirKeys_data();
    void registeredUnderTheirKeys();
};

void TestTableWizard::toggles_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("rowOpen");
    QTest::addColumn<bool>("dataOpen");
    QTest::addColumn<bool>("headerOpen");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("total");

    // Cell start tags are indented by three spaces and get no line end; each end tag finishes its
    // line with CR LF.
    QTest::newRow("a row of two data cells")
        << QStringList{"tr", "td", "td:a", "td", "td:b", "tr"}
        << "<TR>\r\n   <TD>a</TD>\r\n   <TD>b</TD>\r\n</TR>\r\n"
        << false << false << false << 0 << 2;
    // The second "td" closes the cell with no content. The per-row count rises when a cell closes,
    // and total stays 0 because the row is still open.
    QTest::newRow("an empty cell closes right after its start tag")
        << QStringList{"tr", "td", "td"} << "<TR>\r\n   <TD></TD>\r\n"
        << true << false << false << 1 << 0;
    QTest::newRow("the first header toggle in a new row opens a TH")
        << QStringList{"tr", "th"} << "<TR>\r\n   <TH>" << true << false << true << 0 << 0;
    // Each kind of cell toggles on its own, so the TD and TH start tags are written back to back,
    // and each close writes its content just before its own end tag.
    QTest::newRow("data and header cells are independent")
        << QStringList{"tr", "td", "th", "td:a", "th:b"}
        << "<TR>\r\n   <TD>   <TH>a</TD>\r\nb</TH>\r\n"
        << true << false << false << 2 << 0;
    // Closing the row leaves the TD open; the next row's "td:x" closes it there and counts it as
    // that row's first cell.
    QTest::newRow("a cell left open closes in the next row")
        << QStringList{"tr", "td", "tr", "tr", "td:x"}
        << "<TR>\r\n   <TD></TR>\r\n<TR>\r\nx</TD>\r\n"
        << true << false << false << 1 << 0;
}

void TestTableWizard::toggles()
{
    QFETCH(QStringList, steps);
    TableBuilder b;
    // A new builder has no open row, and the cells are enabled only while a row is open.
    QVERIFY(!b.cellsEnabled());
    QTEST(play(b, steps), "written");
    QTEST(b.rowOpen(), "rowOpen");
    QCOMPARE(b.cellsEnabled(), b.rowOpen());
    QTEST(b.cellOpen(TableBuilder::Cell::Data), "dataOpen");
    QTEST(b.cellOpen(TableBuilder::Cell::Header), "headerOpen");
    QTEST(b.cells(), "cells");
    QTEST(b.totalCells(), "total");
}

void TestTableWizard::mostCellsInARowCountsAsNumbers_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("total");
    // The maximum is taken on numbers; as text, "9" would sort above "10".
    QTest::newRow("9 then 10") << QList<int>{9, 10} << 10;
    QTest::newRow("10 then 9") << QList<int>{10, 9} << 10;
    QTest::newRow("2, 12, 3") << QList<int>{2, 12, 3} << 12;
}

void TestTableWizard::mostCellsInARowCountsAsNumbers()
{
    QFETCH(QList<int>, rows);
    TableBuilder b;
    for (int cells : rows)
        play(b, cellsRow(cells));
    QTEST(b.totalCells(), "total");
    // Closing a row resets the count of its cells to 0.
    QCOMPARE(b.cells(), 0);
}

void TestTableWizard::attributesInTheirOrder()
{
    // The third to fifth values end up as CLASS, STYLE and BGCOLOR, yet the tag writes BGCOLOR
    // before CLASS and STYLE; the cell's last three values are reordered the same way.
    TableRowFields row{"center", "top", "r", "color: red", "#FF0000"};
    TableCellFields cell{"char", "middle", ",", "2", "3", "4", "10", "20", "c", "s", "#00FF00"};
    TableBuilder b;
    QCOMPARE(b.toggleRow(row), "<TR ALIGN=\"center\" VALIGN=\"top\" BGCOLOR=\"#FF0000\" CLASS=\"r\""
                               " STYLE=\"color: red\">\r\n");
    QCOMPARE(b.toggleCell(TableBuilder::Cell::Header, cell, {}),
             "   <TH ALIGN=\"char\" VALIGN=\"middle\" CHAR=\",\" CHAROFF=\"2\" COLSPAN=\"3\""
             " ROWSPAN=\"4\" HEIGHT=\"10\" WIDTH=\"20\" BGCOLOR=\"#00FF00\" CLASS=\"c\""
             " STYLE=\"s\">");
    // Values go in as typed: a blank counts, a quote is not escaped.
    TableCellFields typed;
    typed.align = QStringLiteral(" ");
    typed.alignChar = QStringLiteral("\"");
    // Only the fields that are set appear, so this tag holds ALIGN and CHAR and nothing else;
    // header and data cells share one attribute order.
    QCOMPARE(b.toggleCell(TableBuilder::Cell::Data, typed, {}), "   <TD ALIGN=\" \" CHAR=\"\"\">");
}

void TestTableWizard::table_data()
{
    QTest::addColumn<TableFields>("fields");
    QTest::addColumn<QString>("workArea");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("expected");

    // With an empty work area the table gets a single row holding one empty cell.
    QTest::newRow("nothing built gives one row of one cell")
        << TableFields{} << ""
        << ""
        << "<TABLE>\r\n<TR>\r\n   <TD></TD>\r\n</TR>\r\n</TABLE>";
    // The thirteen values map in order to the caption, its alignment and then the table's
    // attributes; the selected text follows </TABLE>.
    QTest::newRow("every attribute, caption with alignment, selection after the table")
        << TableFields{"Ceny", "bottom", "center", "1",       "100", "80%",      "2",
                       "3",    "box",    "all",    "#FFFFFF", "t",   "margin: 0"}
        << ""
        << "text"
        << "<TABLE ALIGN=\"center\" BORDER=\"1\" HEIGHT=\"100\" WIDTH=\"80%\" CELLPADDING=\"2\""
           " CELLSPACING=\"3\" FRAME=\"box\" RULES=\"all\" BGCOLOR=\"#FFFFFF\" CLASS=\"t\""
           " STYLE=\"margin: 0\">\r\n<CAPTION ALIGN=\"bottom\">Ceny</CAPTION>\r\n<TR>\r\n"
           "   <TD></TD>\r\n</TR>\r\n</TABLE>text";
    TableFields caption;
    // Only the caption is set, so the CAPTION tag carries no ALIGN.
    caption.caption = QStringLiteral("Ceny");
    QTest::newRow("caption without alignment")
        << caption << ""
        << ""
        << "<TABLE>\r\n<CAPTION>Ceny</CAPTION>\r\n<TR>\r\n   <TD></TD>\r\n</TR>\r\n</TABLE>";
    // The work area goes in unchanged: a row still open gets no </TR> added.
    QTest::newRow("an open row is written as it stands")
        << TableFields{} << "<TR>\r\n   <TD>a</TD>\r\n"
        << ""
        << "<TABLE>\r\n<TR>\r\n   <TD>a</TD>\r\n</TABLE>";
}

void TestTableWizard::table()
{
    QFETCH(TableFields, fields);
    QFETCH(QString, workArea);
    QFETCH(QString, selected);
    // table is static and builds from the fields, work area and selection alone, with no builder.
    QTEST(TableBuilder::table(fields, workArea, selected), "expected");
}

void TestTableWizard::dialogBuildsAndAppliesOneUndoStep()
{
    TestEnv env;
    ScriptedServices services;
    // The colour dialog will answer with this colour, which the field must show as #12AB34, in
    // upper-case hex.
    services.dialogs.colorAnswers.enqueue(QColor(0x12, 0xAB, 0x34));
    EditorWindow f(QStringLiteral("<BODY>old</BODY>"));
    // Selects "old", the three characters after "<BODY>".
    f.doc->select(6, 3);

    const bool shown = withModal<frmWtable>(
        [&] { ShowTableWizard(&f.window, f.doc); },
        [&](frmWtable *w) {
            QCOMPARE(w->windowTitle(), " TABLE");
            // With no row open, both cell toggles start disabled.
            QVERIFY(!w->chkTd->isEnabled());
            QVERIFY(!w->chkTh->isEnabled());
            w->txtCaption->setText(QStringLiteral("Ceny"));
            w->cboBorder->setCurrentIndex(w->cboBorder->findText(QStringLiteral("1")));
            w->cmdBgColor->click();
            QCOMPARE(w->txtBgcolor->text(), "#12AB34");
            // The row alignment is set before the row opens, so it is written into that row's TR
            // tag.
            w->cboTrAlign->setEditText(QStringLiteral("center"));

            w->chkTr->click();
            QVERIFY(w->chkTr->isChecked());
            QVERIFY(w->chkTd->isEnabled());
            w->chkTd->click();
            w->rtbCell->setText(QStringLiteral("a"));
            // Closing the data cell writes the cell box's text into the cell and empties the box
            // for the next one.
            w->chkTd->click();
            QCOMPARE(w->rtbCell->Text(), "");
            QCOMPARE(w->lblCells->text(), "1");
            w->chkTh->click();
            w->rtbCell->setText(QStringLiteral("b"));
            w->chkTh->click();
            w->chkTr->click();
            QCOMPARE(w->lblCells->text(), "0");
            // Closing the row moves its two cells into the total and resets the per-row count.
            QCOMPARE(w->lblTotalCells->text(), "2");
            QVERIFY(!w->chkTd->isEnabled());
            QVERIFY(!w->chkTr->isChecked());
            QCOMPARE(w->rtbTable->Text(),
                     "<TR ALIGN=\"center\">\r\n   <TD>a</TD>\r\n   <TH>b</TH>\r\n</TR>\r\n");
            // Esc applies, as Enter does.
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        });
    QVERIFY(shown);
    const QString table =
        "<TABLE BORDER=\"1\" BGCOLOR=\"#12AB34\">\r\n<CAPTION>Ceny</CAPTION>\r\n"
        "<TR ALIGN=\"center\">\r\n   <TD>a</TD>\r\n   <TH>b</TH>\r\n</TR>\r\n</TABLE>";
    // The selected "old" comes back after the table, as table_data expects for a selection.
    QCOMPARE(f.doc->Text(), "<BODY>" + table + "old</BODY>");
    // The caret ends after the table and the rewritten selection: 6 for "<BODY>", then the table,
    // then 3 for "old".
    QCOMPARE(f.doc->SelStart(), 6 + table.size() + 3);
    QCOMPARE(f.history.UndoList().size(), 2);
    // One undo restores the original text, so the whole insert is a single step.
    f.history.fDocUndo();
    QCOMPARE(f.doc->Text(), "<BODY>old</BODY>");
}

void TestTableWizard::cellFileErrorsAreShownAndKeepTheBox()
{
    TestEnv env;
    ScriptedServices services;
    const QString cellFile = env.path("cell.txt");
    QVERIFY(TestEnv::writeAll(cellFile, "from a file"));
    // The dialog answers in turn with a path that does not exist, a cancel and the real file.
    services.dialogs.fileAnswers.enqueue(FileDialogResult{env.path("missing.txt")});
    services.dialogs.fileAnswers.enqueue(std::nullopt);
    services.dialogs.fileAnswers.enqueue(FileDialogResult{cellFile});
    QWidget window;
    window.show();
    QVERIFY(
        withModal<frmWtable>([&] { ShowTableWizard(&window, nullptr); },
                             [&](frmWtable *w) {
                                 w->rtbCell->setText(QStringLiteral("kept"));
                                 w->cmdFile->click();
                                 // The missing file produces one non-empty message, and the cell
                                 // box keeps its text.
                                 QCOMPARE(services.dialogs.messages().size(), 1);
                                 QVERIFY(!services.dialogs.messages().first().isEmpty());
                                 QCOMPARE(w->rtbCell->Text(), "kept");
                                 w->cmdFile->click(); // cancelled: nothing said, nothing changed
                                 QCOMPARE(services.dialogs.messages().size(), 1);
                                 QCOMPARE(w->rtbCell->Text(), "kept");
                                 w->cmdFile->click();
                                 // A readable file replaces the cell box's text with the file's
                                 // content.
                                 QCOMPARE(w->rtbCell->Text(), "from a file");
                                 // The first request recorded offers ten file-type filters.
                                 QCOMPARE(services.dialogs.shown.first().file.filters.size(), 10);
                                 // With no document open, apply writes nothing and still closes.
                                 w->cmdOk->click();
                                 QVERIFY(!w->isVisible());
                             }));
}

void TestTableWizard::cancelWritesNothing()
{
    ScriptedServices services;
    EditorWindow f(QStringLiteral("text"));
    QVERIFY(withModal<frmWtable>([&] { ShowTableWizard(&f.window, f.doc); },
                                 [](frmWtable *w) {
                                     // A row is left open when cancel is clicked; nothing of it
                                     // reaches the document.
                                     w->chkTr->click();
                                     w->cmdCancel->click();
                                     QVERIFY(!w->isVisible());
                                 }));
    QCOMPARE(f.doc->Text(), "text");
}

void TestTableWizard::registeredUnderTheirKeys_data()
{
    QTest::addColumn<QString>("key");
    // The keys of the table wizard and three other wizards, all expected in the same registry.
    for (const char *key : {"frmWtable", "frmWcss", "frmWmeta", "frmBullets"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

void TestTableWizard::registeredUnderTheirKeys()
{
    QFETCH(QString, key);
    TestEnv env;
    ScriptedServices services;
    // Registers every wizard before opening one by key; open must report success for each of these
    // keys.
    Wizards::registerAll();
    QWidget window;
    window.show();
    QString shown;
    QVERIFY(withModalDialog([&] { QVERIFY(WizardRegistry::open(key, &window, nullptr)); },
                            [&](QDialog *d) { shown = d->objectName(); }));
    QCOMPARE(shown, key);
}

QTEST_MAIN(TestTableWizard)
#include "tst_tablewizard.moc"
