library ieee;
use ieee.std_logic_1164.all;
entity board_flat is
end entity board_flat;

architecture structure of board_flat is
  component VSRC is
    port (
      P : inout std_logic;
      N : inout std_logic
    );
  end component;
  component RES is
    port (
      \1\ : inout std_logic;
      \2\ : inout std_logic
    );
  end component;
  component CAP is
    port (
      \1\ : inout std_logic;
      \2\ : inout std_logic
    );
  end component;
  component \7400\ is
    port (
      A_A : in std_logic;
      B_A : in std_logic;
      Y_A : out std_logic;
      A_B : in std_logic;
      B_B : in std_logic;
      Y_B : out std_logic;
      A_C : in std_logic;
      B_C : in std_logic;
      Y_C : out std_logic;
      A_D : in std_logic;
      B_D : in std_logic;
      Y_D : out std_logic
    );
  end component;
  signal \0\ : std_logic;
  signal \IN\ : std_logic;
  signal NY : std_logic;
  signal \OUT\ : std_logic;
begin
  V1 : VSRC port map (P => \IN\, N => \0\);
  R1 : RES port map (\1\ => \IN\, \2\ => \OUT\);
  R2 : RES port map (\1\ => \OUT\, \2\ => \0\);
  C1 : CAP port map (\1\ => \OUT\, \2\ => \0\);
  IC1 : \7400\ port map (A_A => \IN\, B_A => \OUT\, Y_A => NY, A_B => NY, B_B => 'Z', Y_B => open, A_C => 'Z', B_C => 'Z', Y_C => open, A_D => 'Z', B_D => 'Z', Y_D => open);
end architecture structure;

