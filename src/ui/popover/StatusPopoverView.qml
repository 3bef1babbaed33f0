// The status popover: on/off and status, volume, visualizer, effects, the switch list with its
// favourites, and the footer. The window keeps it between openings; prepareOpening() puts it back
// as a new view would show. Escape reaches it only when no menu inside took it first.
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

    // Before each showing: the selected switch centred and no control focused. Menus close
    // themselves when the window hides.
    function prepareOpening() {
        switches.centreSelection();
        root.forceActiveFocus();
    }

    PopoverModel {
        id: popover
        seams: AppStateSeams {
            state: root.state
        }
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

    // Rounded where the window shows through its corners (a compositor runs), square otherwise.
    property bool rounded: false
    readonly property real cornerRadius: rounded ? 10 : 0

    component RoundedPath: ShapePath {
        id: path

        property real top: 0
        property real radius: 0
        property real topRadius: radius
        property real w: 0
        property real h: 0

        strokeWidth: -1
        startX: topRadius
        startY: top
        PathLine { x: path.w - path.topRadius; y: path.top }
        PathArc { x: path.w; y: path.top + path.topRadius; radiusX: path.topRadius; radiusY: path.topRadius }
        PathLine { x: path.w; y: path.h - path.radius }
        PathArc { x: path.w - path.radius; y: path.h; radiusX: path.radius; radiusY: path.radius }
        PathLine { x: path.radius; y: path.h }
        PathArc { x: 0; y: path.h - path.radius; radiusX: path.radius; radiusY: path.radius }
        PathLine { x: 0; y: path.top + path.topRadius }
        PathArc { x: path.topRadius; y: path.top; radiusX: path.topRadius; radiusY: path.topRadius }
    }

    Shape {
        anchors.fill: parent
        // Smooth corners; square ones need no multisampling.
        layer.enabled: root.rounded
        layer.samples: 4

        RoundedPath {
            w: root.width
            h: root.height
            radius: root.cornerRadius
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: root.width
                y2: root.height
                GradientStop { position: 0; color: Style.gradientTop }
                GradientStop { position: 1; color: Style.sidebar }
            }
        }

        // The footer's tint, drawn here so it follows the window's lower corners.
        RoundedPath {
            w: root.width
            h: root.height
            top: footer.y
            radius: root.cornerRadius
            topRadius: 0
            fillColor: footer.tint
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
                id: switches
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: popover
            }
        }

        PopoverFooter {
            id: footer
            Layout.fillWidth: true
            color: "transparent"
            model: popover
            onOpenTab: (tab) => root.openTab(tab)
            onCheckForUpdates: root.checkForUpdates()
            onQuit: root.quit()
        }
    }

    Rectangle {
        objectName: "popover.frame"
        anchors.fill: parent
        radius: root.cornerRadius
        color: "transparent"
        border.width: 1
        border.color: Style.border
    }
}
