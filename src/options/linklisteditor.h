#pragma once

#include <QString>

/// The link list editor of the options dialog: which list is shown, where saving writes it
/// and whether saving is offered. Lists are read with the wizards' link list reader and
/// written where that reader looks first.
///
/// A missing list shows empty and saving creates that scheme's file. (Keeping the list shown
/// before, with its path, would let a user who then types another scheme's addresses
/// overwrite that other list.) A list too large to read shows empty too, and is not
/// overwritten by saving what the box holds.
class LinkListEditor
{
public:
    /// What the list box shows after a scheme was chosen.
    struct Shown
    {
        /// The list file's text as it is: its line ends, and a last line without one, are
        /// shown as they are, so saving an unchanged list writes the same bytes.
        QString text;
        bool missing = false; ///< the scheme's list file is not there; `text` is empty
        /// The list file is too large to show: the message that says so; `text` is empty.
        QString refusal;
    };

    /// Chooses the list of `scheme` ("http://", "ftp://" or "mailto:"); path() becomes the
    /// file that saving writes for it. Another scheme text shows nothing and saves nowhere.
    Shown choose(QStringView scheme);

    /// The file the shown list is saved to; empty before a list was chosen.
    const QString &path() const { return m_path; }

    /// The user changed the list to `text`: saving is offered from the first change that
    /// leaves text, and stays offered.
    void edited(QStringView text);
    bool canSave() const { return m_canSave; }

    /// Writes `text` to path() as windows-1250 with CR LF line ends, through a temporary file
    /// that replaces the old one only when complete; the folder is made when missing. A last
    /// line without its line end is written without one. False when there is no path, when
    /// the chosen list was too large to show, when `text` holds a character windows-1250
    /// cannot hold, or when the write fails; `error` then says why and the file is as it was.
    bool save(const QString &text, QString *error = nullptr) const;

private:
    QString m_path;
    bool m_canSave = false;
    bool m_tooLarge = false; ///< the chosen list was too large to show
};
