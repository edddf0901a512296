#pragma once

#include "wizards/pageelements.h"
#include "wizards/wizarddialog.h"

#include <QColor>

class QCheckBox;
class QComboBox;
class QLineEdit;

/// The HR wizard's drawing of the rule: a white box with two lines, the upper one in the
/// rule's colour and the lower one its shadow.
class RulePreview : public QWidget
{
    Q_OBJECT

public:
    explicit RulePreview(QWidget *parent = nullptr);

    PageElements::RuleDrawing drawing() const { return m_drawing; }
    void setDrawing(const PageElements::RuleDrawing &drawing);
    QColor line1Color() const { return m_line1; }
    void setLine1Color(const QColor &color);
    bool line2Visible() const { return m_line2Visible; }
    void setLine2Visible(bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PageElements::RuleDrawing m_drawing;
    QColor m_line1;
    QColor m_line2;
    bool m_line2Visible = true;
};

/// The horizontal rule wizard: an HR element in front of the selected text, with a drawing
/// that follows the thickness, the shadow switch and the colour. Kept for the run.
class frmWhr : public WizardDialog
{
    Q_OBJECT

public:
    explicit frmWhr(QWidget *parent = nullptr);

    QComboBox *cboAlign = nullptr;
    QComboBox *cboSize = nullptr;
    QLineEdit *txtWidth = nullptr;
    QLineEdit *txtClass = nullptr;
    QLineEdit *txtStyle = nullptr;
    QLineEdit *txtColor = nullptr;
    QPushButton *cmdColor = nullptr;
    QCheckBox *chkNoshade = nullptr;
    RulePreview *picRule = nullptr;

    PageElements::HrFields fields() const;

protected:
    void apply(RichTextBox *editor) override;

private:
    void chooseColor();
};
