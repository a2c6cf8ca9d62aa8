#!/usr/bin/perl
# A stand-in for the Perl version of the Scrivlet: it takes the options the
# configurator composes and writes a run log the way the real one does.
use strict;
use warnings;

my %option;
for my $argument (@ARGV) {
    $option{$1} = $2 if $argument =~ /^--([a-z]+)=(.*)$/s;
}
die "no output folder\n" unless defined $option{o} && length $option{o};
my $log = "$option{o}/$option{project}.log";
open(my $out, '>', $log) or die "cannot write $log: $!\n";
print $out "Scrivlet (Perl) started\r\n";
print $out "Input folders: $option{i}\r\n";
print $out "DOCUMENTATION GENERATION COMPLETE\r\n";
print $out "Documentation generation took 1 second.\r\n";
close($out) or die "cannot close $log: $!\n";
