// The welcome window's first page: the brand, what Plinkhaven is and three of its features.
// Placed on WelcomeView's canvas by centres.
import QtQuick
import Plinkhaven.App
import Plinkhaven.Ui

Item {
    id: root

    required property AppState state
    required property WelcomeModel model

    BrandIcon {
        x: 230 - width / 2
        y: 207 - height / 2
        width: 72
        height: 72
        resources: root.state.resources
    }
    Text {
        x: 230 - width / 2
        y: 277 - height / 2
        text: "Plinkhaven"
        color: Style.primaryText
        font: Style.heroTitle
    }
    Text {
        x: 230 - width / 2
        y: 316 - height / 2
        text: root.model.subtitle
        horizontalAlignment: Text.AlignHCenter
        color: Style.secondaryText
        font: Style.bodyMedium
    }
    WelcomeFeatureRow {
        x: 230 - width / 2
        y: 386 - height / 2
        features: root.model.introFeatures
    }
}
