// Picks from the wizards' drop-downs: choosing an entry from the list counts, ending the typing
// of a text that equals an entry (Tab, a click elsewhere, Enter) does not.

#include "document/richtextbox.h"
#include "support/comboentry.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "wizards/frmwa.h"
#include "wizards/frmwcss.h"
#include "wizards/frmwhr.h"
#include "wizards/frmwmeta.h"
#include "wizards/urlfieldgroup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One drop-down of a wizard and what its pick changes.
struct Scene
{
    std::unique_ptr<QWidget> window;
    // Stays null for an unknown scene name, which the test checks.
    QComboBox *box = nullptr;
    // Sums up what a pick changes as one string, which is compared with the expected column.
    std::function<QString()> state;
};

// The link list the URL boxes load.
constexpr char kHttpList[] = "www.b.cz\r\nwww.a.cz\r\nwww.a.cz/x\r\n";

// The window owns the widgets the state lambda captures, so state is valid only while window
// lives.
Scene scene(const QString &name, const QString &settingsPath)
{
    Scene s;
    if (name == u"A: scheme") {
        auto *w = new frmWa;
        s.window.reset(w);
        s.box = w->url->scheme();
        s.state = [w] { return w->url->urlEntries().join(u','); };
    } else if (name == u"META: HTTP-EQUIV" || name == u"META: NAME") {
        auto *w = new frmWmeta(settingsPath);
        s.window.reset(w);
        const bool http = name == u"META: HTTP-EQUIV";
        s.box = http ? w->cboHttp : w->cboName;
        QComboBox *other = http ? w->cboName : w->cboHttp;
        // The other name box holds typed text, so the state shows whether a pick here clears it:
        // the picked rows expect it empty, and the typed rows expect "typed".
        other->setEditText(QStringLiteral("typed"));
        s.state = [w, other] {
            return other->currentText() + u'|' + w->cboContent->text() + u'|' +
                   listEntries(w->lstContent).join(u',');
        };
    } else if (name == u"HR: size") {
        auto *w = new frmWhr;
        s.window.reset(w);
        s.box = w->cboSize;
        s.state = [w] {
            return QStringLiteral("%1 px, lower line at %2")
                .arg(w->picRule->drawing().thickness)
                .arg(w->picRule->drawing().line2Y);
        };
    } else {
        auto *w = new frmWcss(nullptr, nullptr);
        s.window.reset(w);
        if (name == u"CSS: selector") {
            s.box = w->cboSelector;
            // Seeded with "x" so a pick shows: picking "p" empties the text, while typing leaves
            // "x".
            w->txtSelector->setText(QStringLiteral("x"));
            s.state = [w] { return w->txtSelector->text(); };
        } else if (name == u"CSS: pseudo-class") {
            s.box = w->cboPseudo;
            s.state = [w] { return w->cboSelector->currentText(); };
        } else if (name == u"CSS: border style") {
            s.box = w->cboBorderStyleC;
            s.state = [w] {
                return w->picBorderStyle->styleSheet().isEmpty() ? QStringLiteral("no sample")
                                                                 : QStringLiteral("sample");
            };
        } else if (name == u"CSS: bullet type") {
            s.box = w->cboListType;
            s.state = [w] { return w->picListType->text(); };
        } else if (name == u"CSS: bullet picture URL") {
            pickComboEntry(w->listUrl->scheme(), QStringLiteral("http://"));
            s.box = w->listUrl->url();
            // The box pointer is captured rather than s, since s is returned by copy.
            s.state = [box = s.box] {
                return box->lineEdit()->text() + u'|' + box->lineEdit()->selectedText();
            };
        }
    }
    return s;
}

} // namespace

class TestComboBoxPicks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wizardDropDowns_data();
    void wizardDropDowns();
    void metaKeepsBothTypedNames();

private:
    // A fresh environment and a fresh set of doubles are made for each test function in init.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<ScriptedServices> m_services;
};

void TestComboBoxPicks::init()
{
    // Passing false means no build data is linked, so the only link list is the one written below.
    m_env = std::make_unique<TestEnv>(false);
    m_services = std::make_unique<ScriptedServices>();
    // Written under the program folder's data/links, where the URL boxes load their link list.
    QVERIFY(TestEnv::writeAll(m_env->programDir() + "/data/links/http.txt", kHttpList));
}

void TestComboBoxPicks::cleanup()
{
    // Torn down in the reverse order of init.
    m_services.reset();
    m_env.reset();
}

void TestComboBoxPicks::wizardDropDowns_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected"); // the state after typing or picking the entry

    struct Box
    {
        const char *scene;
        const char *entry;
        const char *unpicked; // the state while nothing was picked
        const char *picked;
    };
    // Each box yields five rows: three typed endings that expect the unpicked state, and two picks
    // that expect the picked one. For example, "HR: size" typed and left with Tab must stay "1 px,
    // lower line at 260".
    const Box boxes[] = {
        {"A: scheme", "http://", "", "www.a.cz,www.a.cz/x,www.b.cz"},
        {"META: HTTP-EQUIV", "Refresh", "typed||",
         "|10;URL=http://|5;URL=http://,10;URL=http://,15;URL=http://,20;URL=http://,"
         "10;URL=https://quorvan.example/orntext/index.php"},
        {"META: NAME", "Robots", "typed||",
         "|NOINDEX,FOLLOW|INDEX,FOLLOW,INDEX,NOFOLLOW,NOINDEX,FOLLOW,NOINDEX,NOFOLLOW"},
        {"HR: size", "3", "1 px, lower line at 260", "3 px, lower line at 270"},
        {"CSS: selector", "p", "x", ""},
        {"CSS: pseudo-class", ":hover", "", "a"},
        {"CSS: border style", "dashed", "no sample", "sample"},
        {"CSS: bullet type", "decimal", "", "1, 2, 3, 4 ..."},
        // A pick completes to the last entry it begins, with the rest selected.
        {"CSS: bullet picture URL", "www.a.cz", "www.a.cz|", "www.a.cz/x|/x"},
    };
    for (const Box &b : boxes) {
        for (const char *how : {"Tab", "elsewhere", "Enter"}) {
            QTest::addRow("%s, typed, %s", b.scene, how) << b.scene << b.entry << how << b.unpicked;
        }
        for (const char *how : {"keyboard", "mouse"}) {
            QTest::addRow("%s, picked with the %s", b.scene, how)
                << b.scene << b.entry << how << b.picked;
        }
    }
}

void TestComboBoxPicks::wizardDropDowns()
{
    QFETCH(QString, entry);
    QFETCH(QString, how);
    QFETCH(QString, expected);
    QFETCH(QString, scene);
    // The per-user ini path is passed to every scene but used only by the META wizard.
    const Scene s = ::scene(scene, m_env->userIni());
    QVERIFY(s.box);
    QVERIFY(activate(s.window.get()));
    // Picks go through the opened list; any other value types the entry and leaves the box that
    // way.
    if (how == u"keyboard" || how == u"mouse")
        QVERIFY(pickInOpenList(s.box, entry, how));
    else
        typeAndLeave(s.box, entry, how);
    QCOMPARE(s.state(), expected);
}

void TestComboBoxPicks::metaKeepsBothTypedNames()
{
    // Both names typed: "&Přidat" writes both lines, HTTP-EQUIV first, and the content list is
    // not rebuilt by the typing.
    frmWmeta w(m_env->userIni());
    QVERIFY(activate(&w));
    typeAndLeave(w.cboName, "Author", "Tab");
    typeAndLeave(w.cboHttp, "Refresh", "Tab");
    QCOMPARE(w.cboName->currentText(), "Author");
    // Typing is not a pick, so the content list stays empty.
    QCOMPARE(w.lstContent->count(), 0);
    w.cboContent->setText("5");
    w.cmdAdd->click();
    QCOMPARE(w.rtbMeta->Text(), "   <META HTTP-EQUIV=\"Refresh\" CONTENT=\"5\">\r\n"
                                "   <META NAME=\"Author\" CONTENT=\"5\">\r\n");
}

// Supplies main() for this test class.
QTEST_MAIN(TestComboBoxPicks)
#include "tst_comboboxpicks.moc"
