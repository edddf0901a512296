#pragma once

#include "wizards/urlfields.h"

#include <QWidget>

class QComboBox;
class QPushButton;

/// The URL field group of the wizards: the scheme box, the URL box and the file button in one
/// row. Picking a scheme loads its link list into the URL box; every change of the URL text
/// completes it from that list; Ctrl+Backspace empties the URL box; the file button puts a
/// picked file's path into it. The group keeps its state while its dialog is only hidden.
class UrlFieldGroup : public QWidget
{
    Q_OBJECT

public:
    struct Setup
    {
        QStringList schemes; ///< list of the scheme box, in this order
        QString fileTitle;   ///< title of the file button's dialog
        UrlFields::Filter filter = UrlFields::Filter::Page;
        /// Object names of the three controls; a second group in one dialog gives its own.
        QString schemeName = QStringLiteral("cboHref");
        QString urlName = QStringLiteral("cboUrl");
        QString fileName = QStringLiteral("cmdFile");
        /// Complete on every change of the URL text; false: only when an entry is picked.
        bool completeWhileTyping = true;
    };

    explicit UrlFieldGroup(const Setup &setup, QWidget *parent = nullptr);

    QComboBox *scheme() const { return m_scheme; }
    QComboBox *url() const { return m_url; }
    QPushButton *fileButton() const { return m_file; }

    QString schemeText() const;
    QString urlText() const;
    /// The scheme followed by the URL text; empty when the URL text is empty.
    QString address() const;
    /// Sets the URL text as typing would, completing it when the group completes while typing.
    void setUrlText(const QString &text);
    /// The entries of the URL box's list, in list order.
    QStringList urlEntries() const;

    /// Completes `text` from the URL box's list: the box shows the last entry that begins with
    /// it, with the rest of that entry selected. An empty text or no match changes nothing.
    void UrlControlText(const QString &text);
    /// Empties the URL box and fills its list from the link list of `scheme`. A list too
    /// large to read leaves one empty entry, as a missing list does, and a message says so.
    void loadLinks(const QString &scheme);
    /// The file button: the open-file dialog, then the picked path into the URL box.
    void pickFile();

signals:
    /// A file was picked and its path is in the URL box; `path` as the dialog gave it.
    void fileChosen(const QString &path);
    /// A key is pressed in the URL box, before it acts.
    void urlKeyPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Setup m_setup;
    QComboBox *m_scheme = nullptr;
    QComboBox *m_url = nullptr;
    QPushButton *m_file = nullptr;
    bool m_settingText = false; ///< the group itself is changing the URL text
};
