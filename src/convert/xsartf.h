#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

/// Receives what an XSARTF run reports. Returning false from either operation is a failure:
/// the run stops and Start() returns false; the caller tells the user (failureMessage()).
class XSARTFListener
{
public:
    virtual ~XSARTFListener() = default;
    /// One token. Control words arrive cleaned (line breaks and outer blanks removed) and in
    /// lower case; every other kind arrives as it stands in the text.
    virtual bool OnNextToken(QStringView token, int kind) = 0;
    /// The gathered text of one brace group, reported when the group closes (normal mode).
    virtual bool OnNextSection(QStringView section) = 0;
};

/// Cuts an RTF text into group braces, control words, hexadecimal escapes and runs of text.
///
/// In normal mode every brace group gathers the tokens that follow its opening until the next
/// group opens or closes, and is reported as one section string when it closes; tokens that
/// are not gathered are reported one by one. The body of a document (after its header tables)
/// thus arrives as tokens and the tables as whole strings. In section mode every token is
/// reported, braces included, and nothing is gathered.
///
/// The rules are lexical only and deliberately loose: a brace directly followed by text is
/// text, a control word swallows one following blank or line break, and the last character of
/// the text never starts a token (for a well-formed document it is the closing brace).
/// Escaped braces and backslashes are text.
class XSARTF
{
public:
    enum TokenKind : int {
        GroupOpen = 0,
        GroupClose = 1,
        ControlWord = 2,
        HexChar = 3,
        PlainText = 4
    };

    explicit XSARTF(XSARTFListener *listener = nullptr);

    void setListener(XSARTFListener *listener) { m_Listener = listener; }

    bool Section() const { return m_Section; }
    void setSection(bool section) { m_Section = section; }

    /// Stores the text to cut (after a fix-up of one bullet-paragraph pattern). Always true.
    bool OpenRTF(const QString &rtf);
    /// Cuts the whole text, reporting as it goes. False before OpenRTF and after a failure.
    bool Start();

    /// Called every `interval` characters of input while Start() runs, so that a long run can
    /// keep a window painting. Null by default.
    void setProgress(std::function<void()> progress, qsizetype interval = 1 << 18);

    /// True when the last Start() stopped at a failure.
    bool failed() const { return m_Failed; }
    /// The text to show the user when a run fails.
    static QString failureMessage();

private:
    qsizetype tokenEnd(qsizetype p) const;
    bool handle(QStringView raw);
    bool fail();

    XSARTFListener *m_Listener = nullptr;
    QString m_RtfText;
    bool m_Opened = false;
    bool m_Section = false;
    bool m_Failed = false;
    QList<QString> m_Groups;
    bool m_Collecting = false;
    bool m_AfterControlWord = false;
    QString m_Clean; // reused buffer for the cleaned, lower-case form of a control word
    std::function<void()> m_Progress;
    qsizetype m_ProgressInterval = 1 << 18;
};
