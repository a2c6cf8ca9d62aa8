Scrivlet.pl --db="x"
SCRIVLET.EXE --i="rel|\\share\s|/abs"  --txt=é