#!/usr/bin/env bash
# The program's own code never calls the framework's XML reader: every file
# from outside (settings, stores) is read by stores/SafeXml. Checked on the
# built objects: none of the given archives or executables may refer to the
# framework's parser, its properties-file reader or anything that hands text
# to them.
#
#   no_framework_xml_reader.sh <nm> <archive or executable> ...
set -uo pipefail
nm=$1
shift
forbidden='juce::parseXML\(|juce::parseXMLIfTagMatches\(|juce::XmlDocument::|juce::PropertiesFile::PropertiesFile\(|juce::PropertiesFile::reload\(|juce::ApplicationProperties::|juce::PropertySet::getXmlValue\(|juce::ValueTree::fromXml\(juce::String'
status=0
for file in "$@"; do
    [ -e "$file" ] || { echo "FAIL: $file is missing" >&2; status=1; continue; }
    found=$("$nm" -C --undefined-only "$file" 2> /dev/null | grep -E "$forbidden" | sort -u)
    if [ -n "$found" ]; then
        echo "FAIL: $file refers to the framework's XML reader:" >&2
        echo "$found" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "PASS: no call of the framework's XML reader in $# files"
exit $status
