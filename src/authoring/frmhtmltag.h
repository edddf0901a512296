#pragma once

#include "authoring/assistpopup.h"

class QCheckBox;
class QLabel;

/// The tag popup of the HTML code assistant: the tag names, an end-tag box that stays ticked
/// between uses, and for the highlighted tag its help, how it is written and where it may
/// stand.
class frmHTMLtag : public AssistPopup
{
    Q_OBJECT

public:
    explicit frmHTMLtag(QWidget *parent = nullptr);

    AssistListBox *cboHtml = nullptr;
    QCheckBox *chbEndTag = nullptr;
    QLabel *lblTag = nullptr;
    QLabel *lblPosition = nullptr;

    /// Enter: the chosen tag name (`entered`), or its end tag while chbEndTag is ticked.
    void EnterPress();
    /// Ctrl+Enter: the end tag, which also closes the tag (`endTagPressed`).
    void EndTagPress();

    /// The help of the highlighted tag: its description, how it is written, where it stands.
    void setHelp(const QString &help, const QString &tag, const QString &position);

signals:
    void endTagPressed(const QString &text);

protected:
    void activate(Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
