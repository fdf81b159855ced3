// Tests of PlayFile, PlayListPlay and BytesToKB.
