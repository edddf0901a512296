/*
 * Checks the rules that decide what a page in the web preview may load. Each row of `rules_data`
 * gives a page URL, a requested URL, the kind of load, the network switch and the expected
 * verdict. `rules` judges that row with `PreviewAccess::allows`, using one fixed `Rules` value
 * that lists three refused local paths. `allows` works on the URL text alone, and nothing on disk
 * is read. The second test builds a real folder tree with symbolic links. It shows that
 * `allowsOnDisk` judges the place a link leads to, while `allows` judges the name as written.
 */
#include "platform/previewaccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using PreviewAccess::Load;

// Lets `Load` serve as a `QTest` column and be read back with `QFETCH`; `addColumn<Load>` needs
// this registration.
Q_DECLARE_METATYPE(PreviewAccess::Load)

namespace {

// The page most rows start from. Its folder, `site`, is the one its resources may come from. No
// such file has to exist, because `rules` judges URLs only.
constexpr auto kPage = "file:///home/eva/site/page.htm";

} // namespace

/// What a page in the web preview may load: a local page its own folder and below, without
/// hidden names or the program's own files, and no network unless allowed; web pages and the
/// pages themselves as the engine has them.
class TestPreviewAccess : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void linksAreFollowedBeforeTheyAreJudged_data();
    void linksAreFollowedBeforeTheyAreJudged();
};

void TestPreviewAccess::rules_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("request");
    QTest::addColumn<Load>("load");
    // The network switch, passed as the first member of `Rules`.
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("allowed");
    // Most rows ask for a resource; the `Load::Page` rows stand apart further down.
    const Load res = Load::Resource;

    // A local page and its own folder.
    QTest::newRow("picture beside the page")
        << kPage << "file:///home/eva/site/logo.png" << res << false << true;
    QTest::newRow("style sheet in a subfolder")
        << kPage << "file:///home/eva/site/css/main.css" << res << false << true;
    // Dots inside a name are no step up. Only a whole `..` segment leaves the folder.
    QTest::newRow("dots inside names")
        << kPage << "file:///home/eva/site/v1.2/a..b.js" << res << false << true;
    // The folder itself, with its trailing slash, counts as inside it.
    QTest::newRow("the folder's own listing")
        << kPage << "file:///home/eva/site/" << res << false << true;
    // Percent-encoded names are taken as the names they spell. The same decoding turns `%2E%2E`
    // below into a `..` segment.
    QTest::newRow("encoded name beside the page")
        << kPage << "file:///home/eva/site/m%C5%AFj%20obr.png" << res << false << true;
    QTest::newRow("file of the parent folder")
        << kPage << "file:///home/eva/notes.txt" << res << false << false;
    QTest::newRow("listing of the parent folder")
        << kPage << "file:///home/eva/" << res << false << false;
    // The folder is matched by whole path segments, not by text prefix: `site2` is not under
    // `site`.
    QTest::newRow("folder whose name begins like the page's")
        << kPage << "file:///home/eva/site2/a.png" << res << false << false;
    QTest::newRow("system file") << kPage << "file:///etc/passwd" << res << false << false;
    QTest::newRow("up and out") << kPage << "file:///home/eva/site/../../../etc/passwd" << res
                                << false << false;
    QTest::newRow("up and out, encoded")
        << kPage << "file:///home/eva/site/%2E%2E/notes.txt" << res << false << false;
    // Slashes that are percent-encoded still count as steps out once decoded.
    QTest::newRow("encoded slashes up and out")
        << kPage << "file:///home/eva/site/..%2F..%2Fnotes.txt" << res << false << false;
    QTest::newRow("hidden file beside the page")
        << kPage << "file:///home/eva/site/.env" << res << false << false;
    QTest::newRow("file in a hidden folder")
        << kPage << "file:///home/eva/site/.git/config" << res << false << false;
    QTest::newRow("hidden file deeper down")
        << kPage << "file:///home/eva/site/img/.cache/a.png" << res << false << false;
    // A file URL with a host is refused even when its path matches the page's folder.
    QTest::newRow("a file on another machine")
        << kPage << "file://server/home/eva/site/logo.png" << res << false << false;
    // The switch opens only non-file schemes; it never widens which local files are reachable.
    QTest::newRow("the network switch does not open other folders")
        << kPage << "file:///etc/passwd" << res << true << false;
    // A page inside a hidden folder still has its own folder.
    QTest::newRow("page in a hidden folder, picture beside it")
        << "file:///home/eva/.web/page.htm" << "file:///home/eva/.web/a.png" << res << false
        << true;

    // The program's own files, in a folder a page was saved to.
    const QString home = "file:///home/eva/page.htm";
    // The three refused paths come from the `Rules` built in `rules`. The page sits in
    // `/home/eva`, so all three lie inside its folder and are refused only because they are
    // listed.
    QTest::newRow("program data inside the page's folder")
        << home << "file:///home/eva/orntext/data/links/http.txt" << res << false << false;
    QTest::newRow("recovery journal inside the page's folder")
        << home << "file:///home/eva/userdata/recovery/1.journal" << res << false << false;
    QTest::newRow("listing of the recovery folder")
        << home << "file:///home/eva/userdata/recovery/" << res << false << false;
    QTest::newRow("settings file inside the page's folder")
        << home << "file:///home/eva/orntext/OrnText.ini" << res << false << false;
    // A listed path is matched by whole segments: `database.txt` is not inside `data`.
    QTest::newRow("a name that only begins like the data folder")
        << home << "file:///home/eva/orntext/database.txt" << res << false << true;

    // Other schemes from a local page.
    QTest::newRow("WebSocket") << kPage << "ws://127.0.0.1:8080/" << res << false << false;
    // Without the network switch, every scheme that reaches outside is refused, secure or not.
    QTest::newRow("secure WebSocket") << kPage << "wss://example.com/" << res << false << false;
    QTest::newRow("script from the web")
        << kPage << "https://cdn.example.com/lib.js" << res << false << false;
    QTest::newRow("program resources") << kPage << "qrc:/icons/new.png" << res << false << false;
    // With the switch on, the same WebSocket and web script rows turn to allowed.
    QTest::newRow("WebSocket, network allowed")
        << kPage << "ws://127.0.0.1:8080/" << res << true << true;
    QTest::newRow("script from the web, network allowed")
        << kPage << "https://cdn.example.com/lib.js" << res << true << true;
    // `data:`, `blob:` and `about:blank` are allowed whatever the switch says.
    QTest::newRow("inline data") << kPage << "data:image/png;base64,AAAA" << res << false << true;
    QTest::newRow("an object the page made")
        << kPage << "blob:null/5b1c6c1e-3c5a-4d1e-9a5e-1c1e1c1e1c1e" << res << false << true;
    QTest::newRow("empty frame") << kPage << "about:blank" << res << false << true;

    // Pages themselves: what the user asked for, followed, or went back to.
    QTest::newRow("page elsewhere on the disk")
        << kPage << "file:///home/eva/other/index.htm" << Load::Page << false << true;
    // A `Page` load is allowed anywhere, local or web, with the network off. Only resources are
    // judged by folder.
    QTest::newRow("web page followed from a local one")
        << kPage << "https://example.com/" << Load::Page << false << true;

    // Web pages keep the engine's rules.
    QTest::newRow("web page, script of another site")
        << "https://example.com/" << "https://cdn.example.com/lib.js" << res << false << true;
    // When the page is itself on the web, resource loads of any site or scheme pass.
    QTest::newRow("web page, WebSocket")
        << "https://example.com/" << "wss://example.com/chat" << res << false << true;

    // Loads for no local page in particular get no files.
    QTest::newRow("for an empty frame")
        << "about:blank" << "file:///home/eva/site/logo.png" << res << false << false;
    // An empty `QString` gives an empty `QUrl`, which has no folder, so no file is allowed for it.
    QTest::newRow("for no page") << "" << "file:///home/eva/site/logo.png" << res << false << false;
    // Taking the root as the page's folder would open every file, so a bare root counts as no page
    // at all.
    QTest::newRow("for the bare file root")
        << "file:///" << "file:///etc/passwd" << res << false << false;
    // A folder listing is no page either; its parent folder does not become the allowed root.
    QTest::newRow("for a folder listing")
        << "file:///home/eva/" << "file:///home/eva/notes.txt" << res << false << false;
}

void TestPreviewAccess::rules()
{
    QFETCH(QString, page);
    QFETCH(QString, request);
    QFETCH(Load, load);
    QFETCH(bool, network);
    QFETCH(bool, allowed);
    // The first member is the network switch. The second holds plain local paths, not URLs, that
    // stay refused even inside the page's folder.
    const PreviewAccess::Rules rules{
        network,
        {"/home/eva/orntext/data", "/home/eva/userdata/recovery", "/home/eva/orntext/OrnText.ini"}};
    QCOMPARE(PreviewAccess::allows(QUrl(page), QUrl(request), load, rules), allowed);
}

void TestPreviewAccess::linksAreFollowedBeforeTheyAreJudged_data()
{
    // Both paths are relative to the temporary folder and made into file URLs below.
    QTest::addColumn<QString>("page"); // under the test's folder
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("allowed");
    // `site/notes.txt` is a link to `secret.txt` in the root, which lies outside `site`.
    QTest::newRow("link beside the page to a file outside")
        << "site/page.htm" << "site/notes.txt" << false;
    // `site/up` links to the root itself, so everything under it lies outside.
    QTest::newRow("link beside the page to a folder outside")
        << "site/page.htm" << "site/up/secret.txt" << false;
    // The file does not exist, yet the linked folder alone is enough to refuse it.
    QTest::newRow("missing name in a linked folder outside")
        << "site/page.htm" << "site/up/none.txt" << false;
    // `visible.txt` carries no leading dot, but it leads to a file in `.hidden`.
    QTest::newRow("link to a hidden file beside the page")
        << "site/page.htm" << "site/visible.txt" << false;
    // `site/lists` leads into `site/prog/data`, the refused path of this test.
    QTest::newRow("link into the program's data") << "site/page.htm" << "site/lists" << false;
    // A link that stays inside the page's folder is allowed.
    QTest::newRow("link to a picture in a subfolder")
        << "site/page.htm" << "site/latest.png" << true;
    // `alias` links to `site`, so the page and the request resolve into the same folder.
    QTest::newRow("page reached through a linked folder")
        << "alias/page.htm" << "alias/pic/a.png" << true;
    // `..` from the resolved `alias` climbs to the root, outside `site`.
    QTest::newRow("page reached through a linked folder, file outside")
        << "alias/page.htm" << "alias/../secret.txt" << false;
}

void TestPreviewAccess::linksAreFollowedBeforeTheyAreJudged()
{
    QFETCH(QString, page);
    QFETCH(QString, request);
    QFETCH(bool, allowed);
    // The folder and everything made in it are removed when `dir` goes out of scope.
    QTemporaryDir dir;
    const QDir root(dir.path());
    // `mkpath` makes all missing parents, so `site` itself is made here too.
    for (const char *folder : {"site/pic", "site/.hidden", "site/prog/data/links"})
        QVERIFY(root.mkpath(folder));
    // Opening for writing creates each file empty; `QFile` closes it when `f` is destroyed.
    for (const char *name : {"secret.txt", "site/page.htm", "site/.hidden/x.txt", "site/pic/a.png",
                             "site/prog/data/links/a"}) {
        QFile f(root.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // `QFile::link(target, linkName)` makes a symbolic link here. Each link below is named in the
    // rows above.
    QVERIFY(QFile::link(root.filePath("secret.txt"), root.filePath("site/notes.txt")));
    QVERIFY(QFile::link(root.path(), root.filePath("site/up")));
    QVERIFY(QFile::link(root.filePath("site/.hidden/x.txt"), root.filePath("site/visible.txt")));
    QVERIFY(QFile::link(root.filePath("site/prog/data/links"), root.filePath("site/lists")));
    QVERIFY(QFile::link(root.filePath("site/pic/a.png"), root.filePath("site/latest.png")));
    QVERIFY(QFile::link(root.filePath("site"), root.filePath("alias")));

    // Network off, and only the real data folder is refused, so `site/lists` is refused only once
    // followed.
    const PreviewAccess::Rules rules{false, {root.filePath("site/prog/data")}};
    const QUrl pageUrl = QUrl::fromLocalFile(root.filePath(page));
    const QUrl requestUrl = QUrl::fromLocalFile(root.filePath(request));
    // For every row without `..`, `allows` passes the written path. Only the link-following of
    // `allowsOnDisk` turns the link rows to refused.
    QCOMPARE(PreviewAccess::allowsOnDisk(pageUrl, requestUrl, Load::Resource, rules), allowed);
    // As written, the paths (but the last one) stay in the page's folder.
    if (!request.contains(".."))
        QVERIFY(PreviewAccess::allows(pageUrl, requestUrl, Load::Resource, rules));
}

// `QTEST_MAIN` creates the application object that the test object and its slots run under.
QTEST_MAIN(TestPreviewAccess)
#include "tst_previewaccess.moc"
