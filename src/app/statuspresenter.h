#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
struct SelectionState;

/// Shows the active document's state in the main window: the font boxes, the colour swatch, the
/// "changed" and file size buttons and the status bar's figures. Document windows report; only
/// this writes the widgets (the commands' buttons show their own state).
class StatusPresenter
{
public:
    struct Widgets
    {
        QComboBox *cboFontFamily = nullptr;
        QComboBox *cboFontSize = nullptr;
        QPushButton *cmdChange = nullptr;
        QPushButton *cmdFileSize = nullptr;
        QLabel *lblTotalLine = nullptr;
        QLabel *lblLine = nullptr;
        QLabel *lblChar = nullptr;
        QLabel *lblSelect = nullptr;
        std::function<void(const QColor &)> setActiveColor;
    };

    explicit StatusPresenter(Widgets widgets);

    void showSelection(const SelectionState &state);
    void showModified(bool modified);
    void showFileSize(const QString &caption);

private:
    /// The family the system draws `family` in.
    QString familyInUse(const QString &family);

    Widgets m_w;
    QString m_askedFamily;
    QString m_familyInUse;
};
