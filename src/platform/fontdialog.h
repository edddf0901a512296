#pragma once

#include "platform/dialogs.h"

#include <QDialog>

class QComboBox;
class QFontDialog;

/// The font dialog with effects: Qt's font chooser (family, style, size, strikeout, underline)
/// and a text colour from the sixteen basic colours, as the common font dialog of the old
/// platform offered them. The chosen colour is kept as an extra entry when it is not basic.
class FontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FontDialog(QWidget *parent = nullptr);

    void setChoice(const FontChoice &choice);
    FontChoice choice() const;

    QComboBox *colorBox() const { return m_color; }

private:
    int addColor(const QColor &color, const QString &name);

    QFontDialog *m_fonts = nullptr;
    QComboBox *m_color = nullptr;
};
