// The status popover: on/off and status, volume, visualizer, effects, the switch list with its
// favourites, and the footer. A new view at each opening; it keeps no state of its own. Escape
// reaches it only when no menu inside took it first.
import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Plinkhaven.App
import Plinkhaven.Ui

Item {
    id: root

    required property AppState state

    signal openTab(string tab)
    signal requestPermission()
    signal importSound(string category)
    signal checkForUpdates()
    signal quit()
    signal close()

    implicitWidth: 328
    implicitHeight: 650

    PopoverModel {
        id: popover
        state: root.state
        onOpenTabRequested: (tab) => root.openTab(tab)
        onPermissionRequested: root.requestPermission()
    }

    Shortcut {
        sequence: popover.quitShortcut
        onActivated: root.quit()
    }

    Shortcut {
        sequence: "Escape"
        onActivated: root.close()
    }

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: root.width
                y2: root.height
                GradientStop { position: 0; color: Style.gradientTop }
                GradientStop { position: 1; color: Style.sidebar }
            }
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PopoverHeader {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 15
            Layout.bottomMargin: 15
            state: root.state
            model: popover
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Style.border
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16
            spacing: 18

            VolumeRow {
                Layout.fillWidth: true
                state: root.state
                model: popover
            }

            VisualizerSection {
                Layout.fillWidth: true
                state: root.state
                model: popover
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                SectionTitle {
                    title: "Mouse & Return"
                }
                EffectRow {
                    Layout.fillWidth: true
                    model: popover
                    effect: popover.mouse
                    onImportSound: (category) => root.importSound(category)
                    onOpenTab: (tab) => root.openTab(tab)
                }
                EffectRow {
                    Layout.fillWidth: true
                    model: popover
                    effect: popover.enter
                    onImportSound: (category) => root.importSound(category)
                    onOpenTab: (tab) => root.openTab(tab)
                }
            }

            SwitchSection {
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: popover
            }
        }

        PopoverFooter {
            Layout.fillWidth: true
            model: popover
            onOpenTab: (tab) => root.openTab(tab)
            onCheckForUpdates: root.checkForUpdates()
            onQuit: root.quit()
        }
    }
}
