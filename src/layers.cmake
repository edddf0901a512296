# The program's layers: every folder of src/ but tools/ is one, lowest first. A layer builds one
# library that links the layers named beneath it (and through them everything lower):
#
#   platform → convert → document → authoring, search → wizards, print, ftp, options → app
#
# Its code may include its own headers and those of the layers it reaches that way, nothing
# above it and nothing beside it: what two siblings share moves down a layer.
# src/CMakeLists.txt builds the libraries from this table and scripts/check-layers.cmake checks
# the includes against it, so a new layer or link is one change here.
set(ORN_LAYERS platform convert document authoring search wizards print ftp options app)

set(ORN_LAYER_BELOW_platform "")
set(ORN_LAYER_BELOW_convert platform)
set(ORN_LAYER_BELOW_document convert)
set(ORN_LAYER_BELOW_authoring document)
set(ORN_LAYER_BELOW_search document)
set(ORN_LAYER_BELOW_wizards authoring search)
set(ORN_LAYER_BELOW_print authoring search)
set(ORN_LAYER_BELOW_ftp authoring search)
set(ORN_LAYER_BELOW_options authoring search)
set(ORN_LAYER_BELOW_app wizards print ftp options)

# The Qt modules a layer's code uses. The public ones reach the layers above; the private ones
# only its own code. The platform's widget code (dialogs, the HTML view, the list boxes) keeps
# its widget modules private, so that the converters, which must not use widgets, compile
# without them: for convert only QtCore is there.
set(ORN_LAYER_QT_platform Core)
set(ORN_LAYER_QT_PRIVATE_platform Gui Widgets PrintSupport Network WebEngineWidgets)
set(ORN_LAYER_QT_convert Core)
set(ORN_LAYER_QT_document Gui Widgets)
set(ORN_LAYER_QT_print PrintSupport)
