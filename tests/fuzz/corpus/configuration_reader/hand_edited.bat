@echo off
rem built by hand
perl "D:\x\scrivlet.PL" --I = "  spaced " --o="a" --o="b" --h=7 --css=".css" pause
