/*
 * Carries out the FTP window's commands over one FtpSession. Each call to the server is a lambda
 * that the worker runs, inside the window's CallView when one is set. The state moves through
 * setState, which emits stateChanged. Ending a connection or access first emits connectionEnded or
 * accessClosed, with m_state already set, so handlers drop the tree and fields before the controls
 * follow. A failed call goes to ErrorOut, which builds a FailurePrompt and may close access. A
 * transfer takes two steps: downloadOf or uploadOf checks the choice and builds a Transfer, then
 * transfer() changes folder and runs it.
 */
#include "ftp/ftpbrowser.h"

namespace {

// A name as a message may show it: control characters would break the line or hide.
QString printable(QString name)
{
    // Each character is tested on its own and replaced in place, so the length stays the same:
    // "a\nb" becomes "a?b".
    for (QChar &c : name) {
        if (FtpListing::hasControlCharacters(QStringView(&c, 1)))
            c = u'?';
    }
    return name;
}

} // namespace

FtpBrowser::FtpBrowser(QObject *parent) : QObject(parent) {}

FtpBrowser::~FtpBrowser() = default;

QString FtpBrowser::currentFolder() const
{
    return m_session.currentDirectory();
}

bool FtpBrowser::call(const std::function<bool(FtpSession &)> &fn, const Call &what)
{
    // `run` captures `fn` by reference, which holds only because the CallView must call `run`
    // before it returns.
    const auto run = [this, &fn] { return m_worker.run(fn); };
    // Without a CallView the call runs directly on the worker and nothing is shown.
    return m_callView ? m_callView(what, run) : run();
}

bool FtpBrowser::call(const std::function<bool(FtpSession &)> &fn)
{
    // An empty Call names no file and is not an upload.
    return call(fn, Call{});
}

void FtpBrowser::setState(State state)
{
    m_state = state;
    emit stateChanged(state);
}

void FtpBrowser::tell(const QString &text)
{
    if (m_prompts.tell)
        m_prompts.tell(text);
}

bool FtpBrowser::ask(const QString &question)
{
    return m_prompts.ask && m_prompts.ask(question);
}

void FtpBrowser::openAccess(const QString &proxy)
{
    // When access is already connected, the state stays Connected rather than dropping back to
    // AccessOpen.
    if (!call([proxy](FtpSession &s) { return s.open(proxy); }))
        ErrorOut(m_session.lastError(), QStringLiteral("InternetOpen"));
    // The controls go to the access-open state even after a failure: "connect" then does
    // nothing until access exists, and "close" is there to start over.
    setState(m_state == State::Connected ? State::Connected : State::AccessOpen);
}

void FtpBrowser::closeAccess()
{
    // The lambda always reports success, so closing never reaches ErrorOut.
    call([](FtpSession &s) {
        s.close();
        return true;
    });
    // This is read before m_state is overwritten; read afterwards, connectionEnded would never
    // fire.
    const bool wasConnected = isConnected();
    // m_state is set without a signal, so handlers of connectionEnded and accessClosed already see
    // NoAccess; the single stateChanged comes last.
    m_state = State::NoAccess;
    if (wasConnected) {
        m_rootName.clear();
        emit connectionEnded();
    }
    ClearListing();
    emit accessClosed();
    setState(State::NoAccess);
}

bool FtpBrowser::connectTo(FtpLogin login)
{
    // Returns false without any message when there is no access or a connection already exists.
    if (!m_session.isOpen() || isConnected())
        return false;
    if (login.server.isEmpty()) {
        tell(tr("Prosím zadéjte serverové jméno!"));
        return false;
    }
    // The browser's CA file replaces whatever `login` carried.
    login.caFile = m_caFile;
    if (!call([login](FtpSession &s) { return s.connect(login); })) {
        ErrorOut(m_session.lastError(), QStringLiteral("InternetConnect"));
        return false;
    }
    // The old listing is dropped, and the root name is set before stateChanged so that its
    // handlers can read rootName().
    ClearListing();
    m_rootName = login.server;
    setState(State::Connected);
    return true;
}

void FtpBrowser::disconnect()
{
    // As in closeAccess, a disconnect is never reported as failed.
    call([](FtpSession &s) {
        s.disconnect();
        return true;
    });
    ClearListing();
    m_rootName.clear();
    m_state = State::AccessOpen;
    emit connectionEnded();
    setState(State::AccessOpen);
}

// With root "srv": "srv/pub" gives "/pub", "srv" gives "", and "srvx/pub" stays as it is.
QString FtpBrowser::remotePathOf(const QString &text) const
{
    // Only a leading root name is taken off, so that a folder that happens to hold the
    // server's name stays the folder it is.
    if (!m_rootName.isEmpty() && text.startsWith(m_rootName) &&
        (text.size() == m_rootName.size() || text[m_rootName.size()] == u'/'))
        return text.mid(m_rootName.size());
    return text;
}

bool FtpBrowser::ChangeRemoteDir(const QString &path)
{
    if (path.isEmpty()) {
        tell(tr("Prosím zadejte adresář na CD"));
        return false;
    }
    QString remote = remotePathOf(path);
    // Nothing left means the root node itself, and that maps to the login folder.
    if (remote.isEmpty())
        remote = QStringLiteral("/");
    if (!call([remote](FtpSession &s) { return s.changeDirectory(remote); })) {
        ErrorOut(m_session.lastError(), QStringLiteral("rcd"));
        return false;
    }
    return true;
}

bool FtpBrowser::ListRemoteDir(const QString &path)
{
    // Clearing first means any failure leaves an empty listing instead of a stale one.
    ClearListing();
    // A listing after a failed change of folder would show another folder's files.
    if (!path.isEmpty() && !ChangeRemoteDir(path))
        return false;
    // The worker fills `entries` through the reference, and it is read only after call() returns.
    std::optional<QList<FtpEntry>> entries;
    if (!call([&entries](FtpSession &s) {
            entries = s.list();
            return entries.has_value();
        })) {
        ErrorOut(m_session.lastError(), QStringLiteral("FtpFindFirstFile"));
        return false;
    }
    // An empty folder still counts as success; the listing stays empty from the clear above.
    if (entries->isEmpty()) {
        tell(tr("Tento adresář je prázdný!"));
        return true;
    }
    m_listing = *std::move(entries);
    return true;
}

std::optional<FtpBrowser::FailurePrompt> FtpBrowser::failurePrompt(const Failure &failure)
{
    // A cancel is the user's own doing; there is nothing to report or to ask.
    if (failure.code == FtpError::Cancelled)
        return std::nullopt;
    FailurePrompt prompt;
    const QString code = QString::number(failure.code);
    // Only an extended error carries a server reply to show first; otherwise the message stays
    // empty and ErrorOut skips it.
    if (failure.code == FtpError::ExtendedError) {
        prompt.message =
            tr("%1 Extd Chyba: %2 %3")
                .arg(failure.function, QString::number(failure.responseCode), failure.responseText);
    }
    // TLS failures all share one number; the reason says what to do about it.
    const QString reason =
        failure.code == FtpError::SecurityChannelError ? printable(failure.reason) : QString();
    // For function "rcd" and code 12 without a reason, the question reads "rcd Chyba: 12\nUkončit
    // spojení?".
    prompt.question =
        reason.isEmpty()
            ? tr("%1 Chyba: %2\nUkončit spojení?").arg(failure.function, code)
            : tr("%1 Chyba: %2\n%3\nUkončit spojení?").arg(failure.function, code, reason);
    return prompt;
}

void FtpBrowser::ErrorOut(int code, const QString &function)
{
    // The reply and reason come from the session's last call, so ErrorOut must follow the failed
    // call before any other call is made.
    Failure failure;
    failure.code = code;
    failure.function = function;
    failure.responseCode = m_session.lastResponseCode();
    failure.responseText = m_session.lastResponseText();
    failure.reason = m_session.lastErrorReason();
    const std::optional<FailurePrompt> prompt = failurePrompt(failure);
    if (!prompt)
        return;
    if (!prompt->message.isEmpty())
        tell(prompt->message);
    // Yes closes the whole access, not only the connection.
    if (ask(prompt->question))
        closeAccess();
}

QString FtpBrowser::childText(const QString &parent, const FtpEntry &entry)
{
    // Parent "srv/pub" and entry "a.txt" give "srv/pub/a.txt".
    return parent + u'/' + entry.name;
}

FtpBrowser::Picture FtpBrowser::pictureOf(const FtpEntry &entry)
{
    // Every entry not marked as a directory becomes a leaf.
    return entry.directory ? Picture::Closed : Picture::Leaf;
}

FtpBrowser::Activation FtpBrowser::activate(const std::optional<Node> &node)
{
    if (!isConnected()) {
        tell(tr("Není spojení!"));
        return Activation::Nothing;
    }
    if (!node) {
        tell(tr("žádné vybrané jméno"));
        return Activation::Nothing;
    }
    // A double click on the root or a leaf does nothing.
    switch (node->picture) {
    case Picture::Closed:
        return Activation::Expand;
    case Picture::Open:
        return Activation::Collapse;
    case Picture::Root:
    case Picture::Leaf:
        break;
    }
    return Activation::Nothing;
}

std::optional<FtpBrowser::Transfer> FtpBrowser::downloadOf(const std::optional<Node> &node,
                                                           const QString &localFolder)
{
    if (!isConnected()) {
        tell(tr("Není spojení"));
        return std::nullopt;
    }
    if (!node) {
        tell(tr("Prosím vyberte položku GET (získat)!"));
        return std::nullopt;
    }
    // For "srv/pub/a.txt" the slash is at 7, so the folder is "srv/pub/" and the remote name is
    // "a.txt"; with no slash the folder is empty.
    const qsizetype slash = node->text.lastIndexOf(u'/');
    Transfer job;
    job.direction = Transfer::Direction::Get;
    job.folder = slash >= 0 ? node->text.left(slash + 1) : QString();
    job.remoteName = node->text.mid(slash + 1);
    // The name comes from the server: it may only name a file inside the chosen folder.
    const std::optional<QString> localName = FtpListing::localFileName(job.remoteName);
    if (!localName) {
        tell(tr("Jméno „%1“ ze serveru nelze použít jako jméno místního souboru.")
                 .arg(printable(job.remoteName)));
        return std::nullopt;
    }
    // The local path always uses '/' as its separator.
    job.localPath = localFolder + u'/' + *localName;
    job.shownName = *localName;
    job.type = m_transferType;
    return job;
}

std::optional<FtpBrowser::Transfer> FtpBrowser::uploadOf(const std::optional<Node> &node,
                                                         const QString &localFolder,
                                                         const QString &fileName)
{
    // Unlike a download, no message is given when not connected.
    if (!isConnected())
        return std::nullopt;
    if (!node || node->picture == Picture::Leaf) {
        tell(tr("Prosím vyberte si adresář, který bude přenesen (PUT)!"));
        return std::nullopt;
    }
    if (fileName.isEmpty()) {
        tell(tr("Prosím vyberte si místní soubor, který bude přenesen"));
        return std::nullopt;
    }
    Transfer job;
    job.direction = Transfer::Direction::Put;
    // The root name's length is cut off without the prefix check remotePathOf makes: "srv/pub"
    // gives "/pub", and the root node leaves nothing.
    job.folder = node->text.mid(m_rootName.size());
    if (job.folder.isEmpty())
        job.folder = QStringLiteral("\\");
    job.remoteName = fileName;
    job.localPath = localFolder + u'/' + fileName;
    job.shownName = fileName;
    job.type = m_transferType;
    return job;
}

bool FtpBrowser::transfer(const Transfer &job)
{
    // A transfer after a failed change of folder would fetch another folder's file, or land
    // in (and overwrite) another folder's.
    if (!ChangeRemoteDir(job.folder))
        return false;
    if (job.direction == Transfer::Direction::Get) {
        const bool ok =
            call([&job](FtpSession &s) { return s.get(job.remoteName, job.localPath, job.type); },
                 {job.shownName});
        // Emitted before the report, so the local file list is read anew even when the download
        // failed.
        emit localFilesChanged();
        if (!ok)
            ErrorOut(m_session.lastError(), QStringLiteral("FtpGetFile"));
        return ok;
    }
    const bool ok =
        call([&job](FtpSession &s) { return s.put(job.localPath, job.remoteName, job.type); },
             {job.shownName, true});
    if (!ok)
        ErrorOut(m_session.lastError(), QStringLiteral("FtpPutFile"));
    return ok;
}
