// Placeholder for the theme picker, which has an issue of its own: it takes the picker's place on
// the Visualizer page.
import QtQuick
import Plinkhaven.App

Item {
    required property AppState state

    objectName: "visualizer.themeGrid"
}
