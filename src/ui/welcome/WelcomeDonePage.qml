// The welcome window's last page: where Plinkhaven lives and three places to start.
// Placed on WelcomeView's canvas by centres.
import QtQuick
import Plinkhaven.Ui

Item {
    id: root

    required property WelcomeModel model

    SymbolIcon {
        x: 230 - width / 2
        y: 211 - height / 2
        name: "checkmark.circle"
        size: 35
        color: Style.systemGreen
    }
    Text {
        x: 230 - width / 2
        y: 263 - height / 2
        text: "You\u2019re All Set!"
        color: Style.primaryText
        font: Style.welcomeTitle
    }
    Text {
        objectName: "welcome.doneText"
        x: 230 - width / 2
        y: 298 - height / 2
        text: root.model.doneText
        horizontalAlignment: Text.AlignHCenter
        color: Style.secondaryText
        font: Style.body
    }
    WelcomeFeatureRow {
        x: 230 - width / 2
        y: 367 - height / 2
        features: root.model.doneFeatures
    }
}
